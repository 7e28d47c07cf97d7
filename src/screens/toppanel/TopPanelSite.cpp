#include "screens/toppanel/TopPanelSite.h"

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "base/Depths.h"
#include "screens/toppanel/TopPanel.h"
#include "screens/toppanel/TopPanelArt.h"

namespace toppanel {

void TopPanelSite::create() {
    GameObject::create();
    depth = base::Depth::TopPanelSiteDepth;
    views = engine::InView1;
    createComponents();
}

void TopPanelSite::destroy() {
    GameObject::destroy();
    for (engine::InstanceId id : components) world().destroy(world().find(id));
    components.clear();
}

// The title stands just below the bookmark line, centred.
void TopPanelSite::draw(engine::Canvas& canvas) {
    const TopPanel* panel = FindTopPanel(game());
    if (!panel) return;
    const double titleY = panel->BookmarksBottomPosY + (game().config.IsTablet ? 26 : 36);
    engine::TextStyle style;
    style.halign = engine::HAlign::Center;
    style.valign = engine::VAlign::Middle;
    style.color = engine::Color::white();
    style.alpha = alpha;
    style.scale = game().config.IsTablet ? 0.8 : 1;
    canvas.drawText(TopPanelFont(game(), SiteTitleFontFace, SiteTitleFontSize), title(), world().viewWidth / 2, titleY,
                    style);
}

void TopPanelSite::dumpFields(nlohmann::json& out) const {
    out["BookmarkId"] = BookmarkId;
    out["components"] = components;
    out["title"] = title();
}

TopPanelSite* CreateTopPanelSite(engine::World& world, int bookmarkId) {
    switch (bookmarkId) {
        case 0: return world.create<TopPanelSite_Options>(0, 0);
        case 1: return world.create<TopPanelSite_Lifes>(0, 0);
        case 2: return world.create<TopPanelSite_Stars>(0, 0);
        default: return nullptr;
    }
}

}  // namespace toppanel
