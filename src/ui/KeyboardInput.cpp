#include "ui/KeyboardInput.h"

#include <nlohmann/json.hpp>

#include "ui/TextView.h"

namespace ui {

void KeyboardInput::type(const std::string& utf8) {
    ui_KeyboardInput += utf8;
    refreshTextViews();
}

void KeyboardInput::backspace() {
    if (ui_KeyboardInput.empty()) return;
    size_t end = ui_KeyboardInput.size() - 1;
    // Step back over UTF-8 continuation bytes (10xxxxxx) to the start of the character.
    while (end > 0 && (static_cast<unsigned char>(ui_KeyboardInput[end]) & 0xC0) == 0x80) --end;
    ui_KeyboardInput.erase(end);
    refreshTextViews();
}

void KeyboardInput::refreshTextViews() {
    world().each<TextView>([](TextView& v) { v.updateScroll(); });
}

void KeyboardInput::dumpFields(nlohmann::json& out) const { out["ui_KeyboardInput"] = ui_KeyboardInput; }

const std::string& KeyboardInputText(engine::World& world) {
    static const std::string empty;
    const KeyboardInput* input = world.first<KeyboardInput>();
    return input ? input->ui_KeyboardInput : empty;
}

}  // namespace ui
