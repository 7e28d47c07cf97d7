// The INI reader on any bytes: it must not crash, and whatever it read must survive the
// writer: writing, reading and writing again gives the same bytes and a clean file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "data/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    data::IniDocument doc = data::IniDocument::parse(text);
    for (const auto& section : doc.sectionNames())
        for (const auto& key : doc.keysOf(section)) {
            doc.readText(section, key, "");
            doc.readNumber(section, key, 0);
            doc.readInt(section, key, 0);
        }
    const std::string written = doc.serialize();
    data::IniDocument again = data::IniDocument::parse(written);
    // Whatever the reader accepts, the writer writes in the dialect, and reads back the same.
    fuzzsupport::check(again.malformedLineCount() == 0);
    fuzzsupport::check(again.serialize() == written);
    for (const auto& section : doc.sectionNames())
        for (const auto& key : doc.keysOf(section))
            fuzzsupport::check(again.readText(section, key, "\x01") == doc.readText(section, key, "\x02"));
    data::IniDocument filtered = data::IniDocument::parse(text, [](std::string_view n) { return n.size() % 2 == 0; });
    fuzzsupport::check(filtered.sectionNames() == doc.sectionNames());
    return 0;
}
