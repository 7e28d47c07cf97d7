#pragma once
// A vertically scrolling container of items laid out in rows and columns inside the grid's
// rectangle (its image at its scale, or `hitRect`). The content follows the pointer one to
// one, coasts after a quick drag and springs back past either end. A press that ends within
// 15 units vertically of its start is a click on the item under the pointer. The grid never
// draws its items: its draw pass sets their y and visibility, so items should sit at a
// lower depth than the grid (drawn after it) to show this frame's positions.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/UiDefaults.h"

namespace ui {

class GridView : public UiDefaults {
public:
    PELOMIRA_CLASS(GridView)

    void create() override;
    void destroy() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void onPressed(const engine::Pointer& p) override;
    void onHeld(const engine::Pointer& p) override;
    void onReleased(const engine::Pointer& p) override;
    void onPointerLeft(const engine::Pointer& p) override;
    void dumpFields(nlohmann::json& out) const override;

    void layoutItems();
    void handleRelease(const engine::Pointer& p);

    double gridWidth() const;
    double gridHeight() const;

    static constexpr double ClickDistance = 15;

    std::vector<engine::Ref<engine::Instance>> items;
    int itemsNumber = 0;
    int columnsNumber = 0;
    int rowsNumber = 0;
    double rowHeight = 0;
    double rowsMargin = 0;
    double columnWidth = 0;
    double columnsMargin = 0;
    std::vector<double> columnsPositions;
    int redundantVisibleRowsNumber = 1;
    double topMargin = 0, bottomMargin = 0;
    double drawy = 0;
    double bottomline = 0;
    bool noscroll = false;
    double scrollSpeed = 7.5;
    double scrollDecceleration = 0.9;
    double rubberBandingDecceleration = 5;
    double acceleratedFlickMinimalTime = 500;
    double flicked = 0;
    bool rubberbanding = false;
    bool mouse_move = false;
    double mouse_origy = 0;
    double mouse_pressedy = 0, mouse_pressedx = 0;
    int64_t mouse_time = 0;
    bool mouse_click = false;
    bool updateNotVisibleRows = true;
    int itemindex = -1;
    bool uiDrawHeader = false;
    bool uiDrawLines = false;
    bool showDebugInfos = false;

private:
    int64_t nowMicros() const;
    void clickItemAt(const engine::Pointer& p);
    void placeItems(engine::Canvas& canvas);
};

}  // namespace ui
