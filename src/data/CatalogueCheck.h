#pragma once
// Checks a question catalogue for everything that would show a message, break a level
// selection or confuse a player: unknown categories, bad computed-age questions, gaps in
// the numbering, worlds without exactly 1 "image", 2 "special" and 8 other questions,
// missing photographs, questions without a wrong answer or with more than three, the
// same answer twice, empty question texts, lines outside the INI dialect.
//
// Entry point: CheckCatalogue(path, today) -> problems, each with the section it concerns.
// A photograph "img_<name>.jpg" is looked for beside the catalogue (the built content
// folder) or, in the source tree, as photos/<name>.svg beside it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace data {

struct CatalogueProblem {
    std::string section;  // "" for the file as a whole
    std::string text;
};

struct CatalogueSummary {
    int worlds = 0;
    int questions = 0;
    std::vector<CatalogueProblem> problems;
};

CatalogueSummary CheckCatalogue(const std::filesystem::path& path, const platform::DateTime& today);

}  // namespace data
