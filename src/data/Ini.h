#pragma once
// INI files: the question catalogue, the progress file and the small state files.
//
// Dialect (what the writer produces; the reader accepts it and more):
//   [section]            a section; names are used exactly (case matters)
//   key=value            text values are written in double quotes with the escapes
//                        \"  \\  \n  \r  \t ; every other byte, UTF-8 included, is written as is
//   key=12.5             numbers are written unquoted in the shortest form that reads back
//                        to the same double
// The reader is tolerant and never fails:
//   - a UTF-8 byte order mark is skipped; lines end in LF, CRLF or a lone CR;
//   - blank lines and lines starting with ';' or '#' are ignored (no comments after a
//     value: ';' and '#' are ordinary characters inside values);
//   - spaces and tabs around names, '=' and values are ignored; an unquoted value is the
//     trimmed rest of the line; after a closing quote only a comment may follow;
//   - inside quotes an unknown escape keeps its backslash; an unterminated quote takes
//     the rest of the line;
//   - a repeated key: the last one wins; a repeated section adds to the first;
//     key lines before any section belong to the section named "";
//   - NUL bytes and overlong lines are ordinary data.
// Lines the reader had to guess at (no '=', no closing ']' or quote, junk after a quote)
// are counted as malformed; a file with none "reads cleanly", which is how files the game
// wrote are told from damaged ones.
// A number key whose value is not entirely a decimal number (an optional sign, digits, a
// point, an exponent) reads as the default. Section and key names must not contain '=',
// ']' or line breaks: the game's own names never do.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Log;
}

namespace data {

class FileSystem;
struct FileVerdict;

class IniDocument;

// One section of a document, found once so that many of its keys are read without looking
// the section up again. Valid while the document lives and is not changed.
class IniSection {
public:
    IniSection() = default;
    bool exists() const { return doc_ != nullptr; }
    bool hasKey(std::string_view key) const;
    double readNumber(std::string_view key, double defaultValue) const;
    int readInt(std::string_view key, int defaultValue) const;
    std::string readText(std::string_view key, std::string_view defaultValue) const;

private:
    friend class IniDocument;
    IniSection(const IniDocument* doc, uint32_t index) : doc_(doc), index_(index) {}
    const IniDocument* doc_ = nullptr;
    uint32_t index_ = 0;
};

class IniDocument {
public:
    using SectionFilter = std::function<bool(std::string_view name)>;

    // Every section name is recorded; with a filter only the accepted sections keep their keys,
    // which makes looking up one question in a large catalogue cheap (lines of the other
    // sections are then skipped unread and not counted as malformed).
    static IniDocument parse(std::string_view text, const SectionFilter& keepKeysOf = {});
    std::string serialize() const;

    IniSection section(std::string_view name) const;
    // The section named `name`, looked for first right after `previous` in file order (one
    // comparison when sections are read in the order they were written).
    IniSection section(std::string_view name, const IniSection& previous) const;
    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    double readNumber(std::string_view section, std::string_view key, double defaultValue) const;
    // readNumber truncated toward zero and clamped to int; NaN reads as the default.
    int readInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string readText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void writeNumber(std::string_view section, std::string_view key, double value);
    void writeText(std::string_view section, std::string_view key, std::string_view value);
    void deleteSection(std::string_view section);

    // The bytes the document was parsed from (empty for one built in memory).
    std::string_view text() const { return source_ ? std::string_view(*source_) : std::string_view(); }
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keysOf(std::string_view section) const;
    size_t keyCount() const;
    int malformedLineCount() const { return malformedCount_; }
    // 1-based line numbers of the first malformed lines (at most MaxReportedLines).
    const std::vector<int>& malformedLines() const { return malformedLines_; }
    static constexpr size_t MaxReportedLines = 100;

private:
    friend class IniSection;
    static constexpr uint32_t None = UINT32_MAX;

    // Text in the document's own copy of the parsed bytes (offset and size), or in owned_
    // when it was decoded or written (size Owned, offset its number: owned_ moves as it grows).
    static constexpr uint32_t Owned = UINT32_MAX;
    struct Text {
        uint32_t at = 0, size = 0;
    };
    struct Entry {
        Text key, value;
        uint32_t next = None;  // the section's next entry, in file order
        bool quoted = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using KeyIndex = std::unordered_map<std::string, uint32_t, KeyHash, std::equal_to<>>;
    struct Section {
        Text name;
        uint32_t first = None, last = None, count = 0;
        // In keyIndexes_, built only for sections with many keys; small ones are scanned.
        uint32_t keyIndex = None;
    };
    // Open addressing over section numbers; names are compared through sections_.
    struct SectionTable {
        std::vector<uint64_t> slots;  // hash in the high 32 bits, section number + 1 in the low; 0 is empty
        size_t used = 0;
    };
    static constexpr size_t IndexedKeysFrom = 16;

    uint32_t findKey(const Section& section, std::string_view key) const;
    uint32_t findSection(std::string_view name) const;
    const Entry* find(std::string_view section, std::string_view key) const;
    std::string_view get(const Text& t) const {
        return t.size == Owned ? std::string_view(owned_[t.at]) : std::string_view(source_->data() + t.at, t.size);
    }
    Text inSource(std::string_view s) const {
        return {static_cast<uint32_t>(s.data() - source_->data()), static_cast<uint32_t>(s.size())};
    }
    void own(Text& t, std::string_view value);
    uint32_t sectionFor(std::string_view name, bool fromSource);
    void put(uint32_t section, std::string_view key, std::string_view value, bool quoted, bool fromSource);
    void indexSection(uint32_t section, uint32_t hash);
    void rebuildSectionTable();
    void noteMalformed(int line);

    std::shared_ptr<const std::string> source_;  // what views point into
    std::vector<Section> sections_;
    std::vector<Entry> entries_;  // of every section; a deleted section's stay unreachable
    std::vector<std::string> owned_;
    std::vector<KeyIndex> keyIndexes_;
    SectionTable table_;
    int malformedCount_ = 0;
    std::vector<int> malformedLines_;
};

// A name made of a prefix and numbers joined by '_' (as in "level_3_7"), built without
// allocating; a prefix over 48 bytes is cut there, and at most four numbers are taken.
class NumberedName {
public:
    NumberedName(std::string_view prefix, std::initializer_list<int> numbers);
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[96];
    size_t size_ = 0;
};

// Writes INI text in the dialect, section by section; the fast path for files written whole.
class IniWriter {
public:
    void section(std::string_view name);
    void number(std::string_view key, double value);
    void text(std::string_view key, std::string_view value);
    // A value already in its written form (an unquoted value as read).
    void raw(std::string_view key, std::string_view value);
    void reserve(size_t bytes) { out_.reserve(bytes); }
    void numberedSection(std::string_view prefix, std::initializer_list<int> numbers) {
        section(NumberedName(prefix, numbers));
    }
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }
    // Forgets the text in str() once the caller has used it: what comes next is written as
    // its continuation (long texts compared or sent piece by piece).
    void drain() {
        if (!out_.empty()) continued_ = true;
        out_.clear();
    }

private:
    std::string out_;
    bool continued_ = false;
};

// Judge for the durable load rules: an INI file yields its keys and is whole when it reads cleanly.
FileVerdict JudgeIni(std::string_view bytes);

// The INI operations the game's code uses: open, query, write, delete a section, close.
class IniFile {
public:
    // A file the game writes, read through the durable load rules (valid = reads cleanly).
    static IniFile open(const std::filesystem::path& path, FileSystem& fs, platform::Log& log,
                        bool refreshBackup = false);
    // Shipped content: read as it is, a missing file reads as empty; close() writes nothing.
    // A file that exists but cannot be read (a folder, a FIFO) also reads as empty, with a
    // line in `log` when one is given.
    static IniFile openContent(const std::filesystem::path& path, const IniDocument::SectionFilter& keepKeysOf = {},
                               platform::Log* log = nullptr);

    bool sectionExists(std::string_view section) const { return doc_.hasSection(section); }
    bool keyExists(std::string_view section, std::string_view key) const { return doc_.hasKey(section, key); }
    double readNumber(std::string_view section, std::string_view key, double defaultValue) const {
        return doc_.readNumber(section, key, defaultValue);
    }
    int readInt(std::string_view section, std::string_view key, int defaultValue) const {
        return doc_.readInt(section, key, defaultValue);
    }
    std::string readText(std::string_view section, std::string_view key, std::string_view defaultValue) const {
        return doc_.readText(section, key, defaultValue);
    }
    void writeNumber(std::string_view section, std::string_view key, double value);
    void writeText(std::string_view section, std::string_view key, std::string_view value);
    void deleteSection(std::string_view section);
    // Saves through the durable writer when anything changed; false when that save failed
    // (the file keeps its old content).
    bool close();

    const IniDocument& document() const { return doc_; }

private:
    std::filesystem::path path_;
    FileSystem* fs_ = nullptr;
    platform::Log* log_ = nullptr;
    IniDocument doc_;
    bool changed_ = false;
};

}  // namespace data
