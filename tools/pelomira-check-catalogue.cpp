// pelomira-check-catalogue [PATH]: reports every problem of a question catalogue that would
// show a message, break a level selection or confuse a player. PATH defaults to
// questions.ini in the content folder beside this program. Exit status 1 when any.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/CatalogueCheck.h"

namespace {

std::filesystem::path defaultCatalogue() {
    std::filesystem::path base = ".";
    if (char* dir = SDL_GetBasePath()) {
        base = dir;
        SDL_free(dir);
    }
    return base / "content" / "questions.ini";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks a question catalogue for problems a player would meet."};
    std::string path;
    app.add_option("PATH", path, "the catalogue (default: content/questions.ini beside this program)");
    CLI11_PARSE(app, argc, argv);
    if (path.empty()) path = defaultCatalogue().string();

    data::CatalogueSummary summary = data::CheckCatalogue(path, platform::SystemClock().now());
    for (const auto& p : summary.problems)
        std::printf("%s: %s\n", p.section.empty() ? path.c_str() : p.section.c_str(), p.text.c_str());
    if (!summary.problems.empty()) {
        std::printf("%zu problem(s) in %s\n", summary.problems.size(), path.c_str());
        return 1;
    }
    std::printf("%s: %d worlds, %d questions, no problems\n", path.c_str(), summary.worlds, summary.questions);
    return 0;
}
