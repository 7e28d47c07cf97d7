#pragma once
// The maker's settings (advert and analytics identifiers, the preferences key), kept out
// of the code in settings.ini, section [settings]; the build copies assets/settings.ini to
// content/settings.ini.
//
// Entry point: LoadSettings(path, config, log) fills the settings of `config` that the file
// holds; a missing key leaves the value as it was. Returns false (and logs) when the file
// cannot be read.
#include <filesystem>

namespace config {
struct Config;
}
namespace platform {
class Log;
}

namespace data {

bool LoadSettings(const std::filesystem::path& path, config::Config& config, platform::Log& log);

}  // namespace data
