#pragma once
// A game on test services with a catalogue written by the test: each world is a list of its
// levels' category names in level-id order. The content folder borrows everything else from
// the build's (sprites, fonts, photographs, settings), so tiles have their real sizes.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "screens/boot/InitGlobals.h"
#include "screens/levels/LevelPanel.h"
#include "screens/levels/LevelSelectionController.h"
#include "screens/levels/LevelSelectionLayoutsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace levelstest {

using World = std::vector<std::string>;

// The categories a layout asks for, in level-id order: the photograph, the two specials,
// then eight text questions of mixed kinds.
inline World FullWorld() {
    return {"image", "special", "special", "age", "name", "most", "location", "job", "height", "quote", "movies"};
}

inline std::string CatalogueText(const std::vector<World>& worlds) {
    std::string out;
    for (size_t w = 0; w < worlds.size(); ++w)
        for (size_t l = 0; l < worlds[w].size(); ++l) {
            const std::string id = std::to_string(w + 1) + "_" + std::to_string(l + 1);
            out += "[question_" + id + "]\ntype=\"" + worlds[w][l] + "\"\nquestion_text=\"Pytanie " + id +
                   "\"\nright_answer=\"Tak\"\nwrong_answer_1=\"Nie\"\n";
            if (worlds[w][l] == "image") out += "image_name=\"malysz\"\n";
            out += "\n";
        }
    return out;
}

struct Options {
    config::PlatformKind platform = config::PlatformKind::Desktop;
    int displayWidth = 480, displayHeight = 854;
};

class LevelsGame {
public:
    explicit LevelsGame(const std::vector<World>& worlds, Options o = {}) {
        namespace fs = std::filesystem;
        const fs::path built(PELOMIRA_CONTENT_DIR);
        const fs::path content = dir_.path() / "content";
        fs::create_directories(content);
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name != "questions.ini") fs::create_symlink(entry.path(), content / name);
        }
        std::ofstream(content / "questions.ini") << CatalogueText(worlds);
        tg = std::make_unique<testsupport::TestGame>(testsupport::TestGameOptions{
            .platform = o.platform, .displayWidth = o.displayWidth, .displayHeight = o.displayHeight,
            .contentDir = content});
        boot::InitGlobals(game());
        levels::LevelSelectionLayouts(game());
    }

    base::Game& game() { return tg->game(); }
    engine::World& world() { return tg->world(); }

    // Opens the level selection of `worldId`, as choosing it in the world list does.
    levels::LevelSelectionController& open(int worldId) {
        game().player.userPreferences.current_world_id = worldId;
        controller_ = levels::OpenLevelSelection(game()).ref<levels::LevelSelectionController>();
        return controller();
    }
    levels::LevelSelectionController& controller() { return *world().get(controller_); }
    levels::LevelPanel& tile(int number) { return *world().get(controller().levelPanels().at(number - 1)); }

    // Steps until the entry wave has run and every tile rests in place.
    void settle() {
        tg->stepUntil(
            [&] {
                auto& c = controller();
                if (c.panelsAnimationPlaying() || !c.playPanelsEnterAnimation()) return false;
                for (auto& r : c.levelPanels()) {
                    const levels::LevelPanel* p = world().get(r);
                    if (p->playEnterAnimation() || p->x != p->EnterAnimationTargetPosX()) return false;
                }
                return true;
            },
            600);
    }

    std::unique_ptr<testsupport::TestGame> tg;

private:
    testsupport::TempDir dir_;
    engine::Ref<levels::LevelSelectionController> controller_;
};

}  // namespace levelstest
