#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DataFixture.h"
#include "data/Ini.h"

namespace datatest {
namespace {

using data::IniDocument;

struct TolerantCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the key must not exist
    bool clean;
};

TEST(IniReader, AcceptsWhatHandWrittenFilesContain) {
    const TolerantCase cases[] = {
        {"bom", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v", true},
        {"crlf", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w", true},
        {"lone cr", "[s]\rk=v\rj=w", "s", "j", "w", true},
        {"no final newline", "[s]\nk=v", "s", "k", "v", true},
        {"blank and comment lines", "\n; c\n# c\n[s]\n\n  ; k=x\nk=v\n", "s", "k", "v", true},
        {"spaces around", "  [ s ]  \n  k  =   v w  \n", "s", "k", "v w", true},
        {"tabs around", "[s]\n\tk\t=\tv\t\n", "s", "k", "v", true},
        {"unquoted keeps ; and #", "[s]\nk=a ; b # c\n", "s", "k", "a ; b # c", true},
        {"quoted with comment after", "[s]\nk=\"a b\" ; note\n", "s", "k", "a b", true},
        {"duplicate key last wins", "[s]\nk=1\nk=2\n", "s", "k", "2", true},
        {"repeated section adds", "[s]\nk=1\n[t]\nx=0\n[s]\nj=2\n", "s", "k", "1", true},
        {"empty value", "[s]\nk=\n", "s", "k", "", true},
        {"value with =", "[s]\nk=a=b\n", "s", "k", "a=b", true},
        {"key before any section", "k=v\n[s]\n", "", "k", "v", true},
        {"unknown escape kept", "[s]\nk=\"C:\\dir\"\n", "s", "k", "C:\\dir", true},
        {"unterminated quote", "[s]\nk=\"abc\nj=1\n", "s", "k", "abc", false},
        {"junk after quote", "[s]\nk=\"a\" b\n", "s", "k", "a", false},
        {"line without =", "[s]\nnonsense\nk=v\n", "s", "k", "v", false},
        {"section without ]", "[s\nk=v\n", "s", "k", "v", false},
        {"empty key", "[s]\n=v\n", "s", "", nullptr, false},
        {"nul bytes are data", std::string("[s]\nk=a\0b\n", 10), "s", "k", nullptr, true},
        {"overlong line", "[s]\nk=" + std::string(1 << 20, 'x') + "\n", "s", "k", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc = IniDocument::parse(c.text);
        EXPECT_EQ(doc.malformedLineCount() == 0, c.clean);
        if (c.expected) {
            EXPECT_EQ(doc.readText(c.section, c.key, "<none>"), c.expected);
        }
    }
    EXPECT_FALSE(IniDocument::parse("[s]\n=v\n").hasKey("s", ""));
    EXPECT_EQ(IniDocument::parse(std::string("[s]\nk=a\0b\n", 10)).readText("s", "k", ""), std::string("a\0b", 3));
    EXPECT_EQ(IniDocument::parse("[s]\nk=" + std::string(1 << 20, 'x')).readText("s", "k", "").size(), 1u << 20);
}

TEST(IniReader, NumbersAndDefaults) {
    IniDocument doc = IniDocument::parse(
        "[n]\nint=42\nneg=-3\nplus=+7\nreal=2.5\nexp=1e3\nspaced= 12 \nquoted=\"8\"\n"
        "word=abc\npartial=12abc\ncomma=1,5\nempty=\nhuge=1e300\nnan=nan\n");
    struct {
        const char* key;
        double number;
        int integer;
    } const cases[] = {
        {"int", 42, 42},   {"neg", -3, -3},        {"plus", 7, 7},       {"real", 2.5, 2},
        {"exp", 1000, 1000}, {"spaced", 12, 12},   {"quoted", 8, 8},     {"word", -1, -1},
        {"partial", -1, -1}, {"comma", -1, -1},    {"empty", -1, -1},    {"missing", -1, -1},
        {"huge", 1e300, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(doc.readNumber("n", c.key, -1), c.number);
        EXPECT_EQ(doc.readInt("n", c.key, -1), c.integer);
    }
    EXPECT_EQ(doc.readInt("n", "nan", -1), -1);
    EXPECT_EQ(doc.readText("n", "missing", "fallback"), "fallback");
    EXPECT_EQ(doc.readText("nosuch", "int", "fallback"), "fallback");
}

TEST(IniCodec, TextsAndNumbersSurviveARoundTrip) {
    const std::string texts[] = {
        "",
        "plain",
        "  leading and trailing  ",
        "\"quoted\"",
        "a \"b\" c",
        "; not a comment",
        "# not a comment",
        "key=value",
        "[not a section]",
        "back\\slash\\",
        "\\n is not a newline",
        "line one\nline two\r\nline three\rend",
        "tab\there",
        "Zażółć gęślą jaźń – ŁÓDŹ",
        "'apostrophes' and \"quotes\" mixed\\\"",
        std::string("nul\0inside", 10),
        "\xEF\xBB\xBF starts with a BOM",
        "\xff\xfe not UTF-8",
        "=",
        "\"",
        "\\",
    };
    const double numbers[] = {0, -0.0, 1, -1, 3, 0.1, 1.0 / 3, 123456789.123456789, 1e-300, 1e300, -2.5e-7,
                              9007199254740993.0, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min()};
    IniDocument doc;
    for (size_t i = 0; i < std::size(texts); ++i) doc.writeText("texts", "t" + std::to_string(i), texts[i]);
    for (size_t i = 0; i < std::size(numbers); ++i) doc.writeNumber("numbers", "n" + std::to_string(i), numbers[i]);
    const std::string written = doc.serialize();

    IniDocument back = IniDocument::parse(written);
    EXPECT_EQ(back.malformedLineCount(), 0);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(back.readText("texts", "t" + std::to_string(i), "<missing>"), texts[i]) << "text " << i;
    for (size_t i = 0; i < std::size(numbers); ++i) {
        double v = back.readNumber("numbers", "n" + std::to_string(i), 12345);
        EXPECT_EQ(v, numbers[i]) << "number " << i;
        EXPECT_EQ(std::signbit(v), std::signbit(numbers[i])) << "number " << i;
    }
    // Writing what was read gives the same bytes again.
    EXPECT_EQ(back.serialize(), written);
}

TEST(IniCodec, WriteReplacesAndDeleteRemovesSections) {
    IniDocument doc = IniDocument::parse("[a]\nx=1\n[b]\ny=2\n[c]\nz=3\n");
    doc.writeNumber("a", "x", 5);
    doc.writeText("b", "w", "new");
    doc.deleteSection("b");
    doc.deleteSection("nosuch");
    IniDocument back = IniDocument::parse(doc.serialize());
    EXPECT_EQ(back.readInt("a", "x", 0), 5);
    EXPECT_FALSE(back.hasSection("b"));
    EXPECT_EQ(back.readInt("c", "z", 0), 3);
    EXPECT_EQ(back.sectionNames(), (std::vector<std::string>{"a", "c"}));
}

TEST(IniCodec, FilterKeepsOnlyTheKeysOfChosenSectionsButKnowsEverySection) {
    IniDocument doc =
        IniDocument::parse("[a]\nx=1\n[b]\ny=2\n", [](std::string_view name) { return name == "b"; });
    EXPECT_TRUE(doc.hasSection("a"));
    EXPECT_FALSE(doc.hasKey("a", "x"));
    EXPECT_EQ(doc.readInt("b", "y", 0), 2);
}

class IniFileTest : public DataTest {};

TEST_F(IniFileTest, OpenWriteCloseReopen) {
    const auto path = storage.privatePath("state.ini");
    data::IniFile file = data::IniFile::open(path, data::systemFileSystem(), log);
    EXPECT_FALSE(file.sectionExists("s"));
    file.writeText("s", "k", "wartość \"x\"");
    file.writeNumber("s", "n", 0.1);
    EXPECT_TRUE(file.close());

    data::IniFile again = data::IniFile::open(path, data::systemFileSystem(), log);
    EXPECT_EQ(again.readText("s", "k", ""), "wartość \"x\"");
    EXPECT_EQ(again.readNumber("s", "n", 0), 0.1);
    again.deleteSection("s");
    EXPECT_TRUE(again.close());
    EXPECT_FALSE(data::IniFile::open(path, data::systemFileSystem(), log).sectionExists("s"));
    EXPECT_EQ(entries(storage.privateDir), (std::vector<std::string>{"state.ini"}));
}

TEST_F(IniFileTest, ContentFilesAreNeverWritten) {
    const auto path = storage.contentPath("content.ini");
    writeFile(path, "[s]\nk=v\n");
    data::IniFile file = data::IniFile::openContent(path);
    file.writeText("s", "k", "changed");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(path), "[s]\nk=v\n");
    EXPECT_FALSE(data::IniFile::openContent(storage.contentPath("missing.ini")).sectionExists("s"));
}

}  // namespace
}  // namespace datatest
