#include "base/Services.h"

namespace base {

Services::Services()
    : log(std::make_unique<platform::MemoryLog>()),
      dialogs(std::make_unique<platform::RecordingDialogs>()),
      clock(std::make_unique<platform::SystemClock>()),
      audio(std::make_unique<platform::RecordingAudio>()),
      urls(std::make_unique<platform::RecordingUrlOpener>()),
      lifecycle(std::make_unique<platform::Lifecycle>()),
      random(std::make_unique<platform::Random>()),
      analytics(std::make_unique<platform::LogAnalytics>()),
      notifications(std::make_unique<platform::MemoryNotifications>()),
      ads(std::make_unique<platform::NoAds>()),
      sprites(std::make_unique<engine::SpriteStore>()),
      fonts(std::make_unique<engine::FontStore>("")) {}

Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;
Services::~Services() = default;

}  // namespace base
