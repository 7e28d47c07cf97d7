#include "data/Ini.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "data/DurableFile.h"
#include "data/FileSystem.h"
#include "platform/Log.h"

namespace data {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Decodes a quoted value starting after its opening quote. Returns false when the line
// was not in the dialect (no closing quote, junk after it, a dangling backslash).
bool decodeQuoted(std::string_view rest, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < rest.size()) {
        char c = rest[i];
        if (c == '"') {
            std::string_view after = trim(rest.substr(i + 1));
            return after.empty() || after.front() == ';' || after.front() == '#';
        }
        if (c == '\\') {
            if (i + 1 >= rest.size()) {
                out += '\\';
                return false;
            }
            char e = rest[i + 1];
            switch (e) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                default: out += '\\'; out += e; break;
            }
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return false;
}

void appendQuoted(std::string& out, std::string_view value) {
    out += '"';
    for (char c : value) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c; break;
        }
    }
    out += '"';
}

std::string formatNumber(double value) {
    char text[64];
    auto res = std::to_chars(text, text + sizeof text, value);
    return std::string(text, res.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Where the line starting at `pos` ends: at the first LF or CR, or at the end of the text.
size_t lineEnd(std::string_view text, size_t pos) {
    const char* start = text.data() + pos;
    size_t left = text.size() - pos;
    const void* lf = std::memchr(start, '\n', left);
    size_t span = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : left;
    const void* cr = std::memchr(start, '\r', span);
    if (cr) span = static_cast<size_t>(static_cast<const char*>(cr) - start);
    return pos + span;
}

}  // namespace

void IniDocument::noteMalformed(int line) {
    ++malformedCount_;
    if (malformedLines_.size() < MaxReportedLines) malformedLines_.push_back(line);
}

IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
    auto it = sectionIndex_.find(name);
    if (it != sectionIndex_.end()) return sections_[it->second];
    sectionIndex_.emplace(std::string(name), sections_.size());
    sections_.push_back(Section{std::string(name), {}, {}});
    return sections_.back();
}

const IniDocument::Entry* IniDocument::findKey(const Section& section, std::string_view key) {
    if (section.entries.size() < IndexedKeysFrom) {
        for (const auto& e : section.entries)
            if (e.key == key) return &e;
        return nullptr;
    }
    auto it = section.keyIndex.find(key);
    return it == section.keyIndex.end() ? nullptr : &section.entries[it->second];
}

void IniDocument::put(Section& section, std::string_view key, std::string value, bool quoted) {
    if (const Entry* existing = findKey(section, key)) {
        Entry& e = section.entries[static_cast<size_t>(existing - section.entries.data())];
        e.value = std::move(value);
        e.quoted = quoted;
        return;
    }
    section.entries.push_back(Entry{std::string(key), std::move(value), quoted});
    if (section.entries.size() == IndexedKeysFrom) {
        for (size_t i = 0; i < section.entries.size(); ++i) section.keyIndex.emplace(section.entries[i].key, i);
    } else if (section.entries.size() > IndexedKeysFrom) {
        section.keyIndex.emplace(section.entries.back().key, section.entries.size() - 1);
    }
}

IniDocument IniDocument::parse(std::string_view text, const SectionFilter& keepKeysOf) {
    IniDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Section* current = nullptr;
    bool keepCurrent = !keepKeysOf || keepKeysOf("");
    std::string decoded;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = lineEnd(text, pos);
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n' && (pos == end || text[pos - 1] == '\r')) ++pos;
        ++lineNumber;

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (!keepCurrent && line.front() != '[') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            std::string_view name;
            if (close == std::string_view::npos) {
                doc.noteMalformed(lineNumber);
                name = trim(line.substr(1));
            } else {
                name = trim(line.substr(1, close - 1));
                std::string_view after = trim(line.substr(close + 1));
                if (!after.empty() && after.front() != ';' && after.front() != '#') doc.noteMalformed(lineNumber);
            }
            current = &doc.sectionFor(name);
            keepCurrent = !keepKeysOf || keepKeysOf(name);
            continue;
        }
        size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(line.substr(0, eq));
        if (key.empty()) {
            doc.noteMalformed(lineNumber);
            continue;
        }
        if (!current) {
            current = &doc.sectionFor("");
            keepCurrent = !keepKeysOf || keepKeysOf("");
        }
        std::string_view raw = trim(line.substr(eq + 1));
        if (!raw.empty() && raw.front() == '"') {
            if (!decodeQuoted(raw.substr(1), decoded)) doc.noteMalformed(lineNumber);
            if (keepCurrent) doc.put(*current, key, decoded, true);
        } else if (keepCurrent) {
            doc.put(*current, key, std::string(raw), false);
        }
    }
    return doc;
}

std::string IniDocument::serialize() const {
    IniWriter out;
    for (const auto& section : sections_) {
        out.section(section.name);
        for (const auto& entry : section.entries) {
            if (entry.quoted)
                out.text(entry.key, entry.value);
            else
                out.raw(entry.key, entry.value);
        }
    }
    return out.take();
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
    auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Entry* IniDocument::find(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    return s ? findKey(*s, key) : nullptr;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section) != nullptr;
}

bool IniDocument::hasKey(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

double IniDocument::readNumber(std::string_view section, std::string_view key, double defaultValue) const {
    const Entry* e = find(section, key);
    if (!e) return defaultValue;
    return parseNumber(e->value).value_or(defaultValue);
}

int IniDocument::readInt(std::string_view section, std::string_view key, int defaultValue) const {
    double v = readNumber(section, key, defaultValue);
    if (std::isnan(v)) return defaultValue;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

std::string IniDocument::readText(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    const Entry* e = find(section, key);
    return e ? e->value : std::string(defaultValue);
}

void IniDocument::writeNumber(std::string_view section, std::string_view key, double value) {
    put(sectionFor(section), key, formatNumber(value), false);
}

void IniDocument::writeText(std::string_view section, std::string_view key, std::string_view value) {
    put(sectionFor(section), key, std::string(value), true);
}

void IniDocument::deleteSection(std::string_view section) {
    auto it = sectionIndex_.find(section);
    if (it == sectionIndex_.end()) return;
    sections_.erase(sections_.begin() + static_cast<long>(it->second));
    sectionIndex_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(sections_[i].name, i);
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const auto& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniDocument::keysOf(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries) keys.push_back(e.key);
    return keys;
}

void IniWriter::section(std::string_view name) {
    if (!out_.empty()) out_ += '\n';
    out_ += '[';
    out_ += name;
    out_ += "]\n";
}

void IniWriter::number(std::string_view key, double value) {
    char text[64];
    auto res = std::to_chars(text, text + sizeof text, value);
    raw(key, std::string_view(text, static_cast<size_t>(res.ptr - text)));
}

void IniWriter::text(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += '=';
    appendQuoted(out_, value);
    out_ += '\n';
}

void IniWriter::raw(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += '=';
    out_ += value;
    out_ += '\n';
}

FileVerdict JudgeIni(std::string_view bytes) {
    const IniDocument doc = IniDocument::parse(bytes);
    long long keys = 0;
    for (const auto& section : doc.sectionNames()) keys += static_cast<long long>(doc.keysOf(section).size());
    return {true, keys, doc.malformedLineCount() == 0};
}

IniFile IniFile::open(const std::filesystem::path& path, FileSystem& fs, platform::Log& log, bool refreshBackup) {
    IniFile file;
    file.path_ = path;
    file.fs_ = &fs;
    file.log_ = &log;
    LoadResult loaded = DurableFile(fs, log).load(path, JudgeIni, refreshBackup);
    if (loaded.found()) file.doc_ = IniDocument::parse(loaded.bytes);
    return file;
}

IniFile IniFile::openContent(const std::filesystem::path& path, const IniDocument::SectionFilter& keepKeysOf,
                             platform::Log* log) {
    IniFile file;
    file.path_ = path;
    std::string bytes;
    const int rc = path.empty() ? -ENOENT : systemFileSystem().readFile(path.string(), bytes);
    if (rc == 0)
        file.doc_ = IniDocument::parse(bytes, keepKeysOf);
    else if (rc != -ENOENT && log)
        log->line("cannot read " + path.string() + ": " + FileErrorText(rc) + "; read as empty");
    return file;
}

void IniFile::writeNumber(std::string_view section, std::string_view key, double value) {
    doc_.writeNumber(section, key, value);
    changed_ = true;
}

void IniFile::writeText(std::string_view section, std::string_view key, std::string_view value) {
    doc_.writeText(section, key, value);
    changed_ = true;
}

void IniFile::deleteSection(std::string_view section) {
    if (!doc_.hasSection(section)) return;
    doc_.deleteSection(section);
    changed_ = true;
}

bool IniFile::close() {
    if (!changed_ || !fs_) return true;
    if (!DurableFile(*fs_, *log_).save(path_, doc_.serialize())) return false;
    changed_ = false;
    return true;
}

}  // namespace data
