#include "screens/levels/LevelSelectionLayoutsController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "base/Depths.h"
#include "engine/Sprite.h"
#include "engine/SpriteStore.h"
#include "platform/Log.h"

namespace levels {

namespace {

// Sizes the art is drawn at, used only when a panel image is missing from the build.
constexpr double DesignNormalPanelSize = 150;
constexpr double DesignRectanglePanelWidth = 312;
constexpr double DesignSquarePanelHeight = 312;

double SpriteWidth(base::Game& game, const char* name, double fallback) {
    if (const engine::Sprite* s = game.services.sprites->get(name)) return s->width;
    game.services.log->line(std::string("LevelSelectionLayoutsController: no panel image ") + name +
                            ", using the design width " + std::to_string(static_cast<int>(fallback)));
    return fallback;
}

// One tile of a layout, its place given as counts of the steps the tiles to its left and
// above it take: a normal tile and a gap (N + D), a rectangle and a gap (R + D), a
// photograph tile and a gap (S + D).
struct Entry {
    int type;
    int normalsLeft, rectanglesLeft, photosLeft;
    int normalsAbove, photosAbove;
    int row;
};

constexpr int Normal = PanelType_Normal, Photo = PanelType_Photograph, Rect = PanelType_Rectangle;

// Tile numbers 1 to 11 in order. Cell maps (rows from the top):
//   layout 1: 1 2 3 3 / 4 5 3 3 / 6 6 7 8 / 9 10 11 11
//   layout 2: 1 1 2 3 / 4 5 6 7 / 8 9 10 10 / 11 11 10 10
//   layout 3: 1 2 3 3 / 4 4 5 6 / 7 7 8 9 / 7 7 10 11
//   layout 4: 1 1 2 3 / 1 1 4 4 / 5 6 7 8 / 9 9 10 11
const Entry Layouts[4][11] = {
    {
        {Normal, 0, 0, 0, 0, 0, 0},
        {Normal, 1, 0, 0, 0, 0, 0},
        {Photo, 2, 0, 0, 0, 0, 0},
        {Normal, 0, 0, 0, 1, 0, 1},
        {Normal, 1, 0, 0, 1, 0, 1},
        {Rect, 0, 0, 0, 2, 0, 2},
        {Normal, 0, 1, 0, 2, 0, 2},
        {Normal, 1, 1, 0, 2, 0, 2},
        {Normal, 0, 0, 0, 3, 0, 3},
        {Normal, 1, 0, 0, 3, 0, 3},
        {Rect, 2, 0, 0, 3, 0, 3},
    },
    {
        {Rect, 0, 0, 0, 0, 0, 0},
        {Normal, 0, 1, 0, 0, 0, 0},
        {Normal, 1, 1, 0, 0, 0, 0},
        {Normal, 0, 0, 0, 1, 0, 1},
        {Normal, 1, 0, 0, 1, 0, 1},
        {Normal, 2, 0, 0, 1, 0, 1},
        {Normal, 3, 0, 0, 1, 0, 1},
        {Normal, 0, 0, 0, 2, 0, 2},
        {Normal, 1, 0, 0, 2, 0, 2},
        {Photo, 2, 0, 0, 2, 0, 2},
        {Rect, 0, 0, 0, 3, 0, 3},
    },
    {
        {Normal, 0, 0, 0, 0, 0, 0},
        {Normal, 1, 0, 0, 0, 0, 0},
        {Rect, 2, 0, 0, 0, 0, 0},
        {Rect, 0, 0, 0, 1, 0, 1},
        {Normal, 0, 1, 0, 1, 0, 1},
        {Normal, 1, 1, 0, 1, 0, 1},
        {Photo, 0, 0, 0, 2, 0, 2},
        {Normal, 0, 0, 1, 2, 0, 2},
        {Normal, 1, 0, 1, 2, 0, 2},
        {Normal, 0, 0, 1, 3, 0, 3},
        {Normal, 1, 0, 1, 3, 0, 3},
    },
    {
        // The photograph tile spans grid rows 0 and 1 but moves with wave row 1.
        {Photo, 0, 0, 0, 0, 0, 1},
        {Normal, 0, 0, 1, 0, 0, 0},
        {Normal, 1, 0, 1, 0, 0, 0},
        {Rect, 0, 0, 1, 1, 0, 1},
        {Normal, 0, 0, 0, 0, 1, 2},
        {Normal, 1, 0, 0, 0, 1, 2},
        {Normal, 2, 0, 0, 0, 1, 2},
        {Normal, 3, 0, 0, 0, 1, 2},
        {Rect, 0, 0, 0, 1, 1, 3},
        {Normal, 0, 1, 0, 1, 1, 3},
        {Normal, 1, 1, 0, 1, 1, 3},
    },
};

}  // namespace

void LevelSelectionLayoutsController::create() {
    GameObject::create();
    depth = base::Depth::Controller;
    base::Game& g = game();
    NormalPanelSize = SpriteWidth(g, NormalPanelSprite, DesignNormalPanelSize);
    RectanglePanelWidth = SpriteWidth(g, RectanglePanelSprite, DesignRectanglePanelWidth);
    SquarePanelHeight = SpriteWidth(g, PhotographPanelSprite, DesignSquarePanelHeight);
    DistanceBetweenPanels = RectanglePanelWidth - 2 * NormalPanelSize;
    PanelsXMargin = (world().viewWidth - 2 * RectanglePanelWidth - DistanceBetweenPanels) / 2;
    buildLayouts();
}

void LevelSelectionLayoutsController::buildLayouts() {
    const double N = NormalPanelSize, R = RectanglePanelWidth, S = SquarePanelHeight, D = DistanceBetweenPanels;
    const double M = PanelsXMargin;
    for (const auto& table : Layouts) {
        LevelSelectionLayout layout;
        for (const Entry& e : table) {
            LevelSelectionPanelInfo info;
            info.x = M + e.normalsLeft * (N + D) + e.rectanglesLeft * (R + D) + e.photosLeft * (S + D);
            info.y = e.normalsAbove * (N + D) + e.photosAbove * (S + D);
            info.panelType = e.type;
            info.rowId = e.row;
            layout.push_back(info);
        }
        layouts.push_back(std::move(layout));
    }
}

int LevelSelectionLayoutsController::LayoutIndexOfWorld(int worldId) {
    const int n = static_cast<int>(std::size(Layouts));
    return (((worldId - 1) % n) + n) % n;
}

void LevelSelectionLayoutsController::dumpFields(nlohmann::json& out) const {
    out["NormalPanelSize"] = NormalPanelSize;
    out["RectanglePanelWidth"] = RectanglePanelWidth;
    out["SquarePanelHeight"] = SquarePanelHeight;
    out["DistanceBetweenPanels"] = DistanceBetweenPanels;
    out["PanelsXMargin"] = PanelsXMargin;
    nlohmann::json all = nlohmann::json::array();
    for (const auto& layout : layouts) {
        nlohmann::json tiles = nlohmann::json::array();
        for (const auto& t : layout)
            tiles.push_back({{"x", t.x}, {"y", t.y}, {"panelType", t.panelType}, {"rowId", t.rowId}});
        all.push_back(std::move(tiles));
    }
    out["layouts"] = std::move(all);
}

LevelSelectionLayoutsController& LevelSelectionLayouts(base::Game& game) {
    if (auto* existing = game.world.get(game.levelSelectionLayoutsController)) return *existing;
    if (auto* existing = game.world.first<LevelSelectionLayoutsController>()) {
        game.levelSelectionLayoutsController = existing->ref<LevelSelectionLayoutsController>();
        return *existing;
    }
    auto* made = game.world.create<LevelSelectionLayoutsController>(0, 0);
    game.levelSelectionLayoutsController = made->ref<LevelSelectionLayoutsController>();
    return *made;
}

}  // namespace levels
