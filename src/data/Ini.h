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
#include <functional>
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

class IniDocument {
public:
    using SectionFilter = std::function<bool(std::string_view name)>;

    // Every section name is recorded; with a filter only the accepted sections keep their keys,
    // which makes looking up one question in a large catalogue cheap (lines of the other
    // sections are then skipped unread and not counted as malformed).
    static IniDocument parse(std::string_view text, const SectionFilter& keepKeysOf = {});
    std::string serialize() const;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    double readNumber(std::string_view section, std::string_view key, double defaultValue) const;
    // readNumber truncated toward zero and clamped to int; NaN reads as the default.
    int readInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string readText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void writeNumber(std::string_view section, std::string_view key, double value);
    void writeText(std::string_view section, std::string_view key, std::string_view value);
    void deleteSection(std::string_view section);

    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keysOf(std::string_view section) const;
    int malformedLineCount() const { return malformedCount_; }
    // 1-based line numbers of the first malformed lines (at most MaxReportedLines).
    const std::vector<int>& malformedLines() const { return malformedLines_; }
    static constexpr size_t MaxReportedLines = 100;

private:
    struct Entry {
        std::string key, value;
        bool quoted = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        Index keyIndex;  // built only for sections with many keys; small ones are scanned
    };
    static constexpr size_t IndexedKeysFrom = 16;
    static const Entry* findKey(const Section& section, std::string_view key);
    const Section* findSection(std::string_view name) const;
    const Entry* find(std::string_view section, std::string_view key) const;
    Section& sectionFor(std::string_view name);
    void put(Section& section, std::string_view key, std::string value, bool quoted);
    void noteMalformed(int line);

    std::vector<Section> sections_;
    Index sectionIndex_;
    int malformedCount_ = 0;
    std::vector<int> malformedLines_;
};

// Writes INI text in the dialect, section by section; the fast path for files written whole.
class IniWriter {
public:
    void section(std::string_view name);
    void number(std::string_view key, double value);
    void text(std::string_view key, std::string_view value);
    // A value already in its written form (an unquoted value as read).
    void raw(std::string_view key, std::string_view value);
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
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
