#include "platform/Dialogs.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform {

void SdlDialogs::showMessage(const std::string& title, const std::string& text) {
    shown_.push_back({title, text});
    log_.line("message: " + title + ": " + text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

void RecordingDialogs::showMessage(const std::string& title, const std::string& text) {
    shown_.push_back({title, text});
    if (log_) log_->line("message: " + title + ": " + text);
}

}  // namespace platform
