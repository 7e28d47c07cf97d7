#pragma once
// The files the kill-loop child saves and the test checks: a sequence number, padding so
// that a save takes several writes, and the number again at the end so that a torn file
// can never pass for a whole one.
#include <optional>
#include <string>
#include <string_view>

#include "data/Ini.h"
#include "data/ProtectedMap.h"

namespace killloop {

inline constexpr const char* Secret = "kill loop key";
inline constexpr const char* Role = "kill_loop";

inline std::string content(bool sealed, long long seq) {
    data::IniDocument ini;
    ini.writeNumber("state", "seq", static_cast<double>(seq));
    for (int i = 0; i < 200; ++i)
        ini.writeText("padding", "line" + std::to_string(i), "Zażółć gęślą jaźń \"" + std::to_string(seq) + "\"");
    ini.writeNumber("end", "seq", static_cast<double>(seq));
    std::string text = ini.serialize();
    return sealed ? data::SealBytes(text, Secret, Role) : text;
}

// The sequence number of a whole file, or nullopt.
inline std::optional<long long> sequence(bool sealed, std::string_view bytes) {
    std::string text(bytes);
    if (sealed) {
        auto opened = data::OpenSealedBytes(bytes, Secret, Role);
        if (!opened) return std::nullopt;
        text = *opened;
    }
    data::IniDocument ini = data::IniDocument::parse(text);
    if (ini.malformedLineCount() != 0) return std::nullopt;
    double first = ini.readNumber("state", "seq", -1), last = ini.readNumber("end", "seq", -2);
    if (first != last || first < 0) return std::nullopt;
    return static_cast<long long>(first);
}

}  // namespace killloop
