#include "engine/record/text.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// The 8-bit boundary: what the windows take (UTF-8) and what the records hold (Windows-1252).
TEST(Text, Windows1252ConversionBothWays) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC"
         "5",
         "Caf\xE9 \x80"
         "5"},                                                 // é and the euro sign
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\x93quoted\x94"},  // curly quotes live in 0x80..0x9F
        {"\xC3\xBF", "\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Text, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"
                           "a"),
              "?a");                                     // a Chinese letter
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x98\x80!"), "?!");  // an emoji
    EXPECT_EQ(utf8ToCp1252("\x80x"), "?x");              // a stray continuation byte
    EXPECT_EQ(utf8ToCp1252("x\xC3"), "x?");              // a sequence cut at the end
    EXPECT_EQ(utf8ToCp1252("\xE2\x82y"), "??y");         // a broken sequence
    EXPECT_EQ(utf8ToCp1252("\xFF"), "?");                // not a lead byte at all
}

// A letter and its combining accent are one letter of the code page where it has one; an accent
// it cannot join stays a character that is lost, and is named as such.
TEST(Text, ALetterWithACombiningAccentIsTheCodePagesLetter) {
    const struct {
        const char* utf8;
        const char* cp1252;
        std::vector<std::string> lost;
    } cases[] = {
        {"Re\xCC\x81sume\xCC\x81", "R\xE9sum\xE9", {}},  // e + U+0301
        {"S\xCC\x8Cko\xCC\x88", "\x8Ak\xF6", {}},        // S + caron, o + diaeresis
        {"Y\xCC\x88", "\x9F", {}},                       // Y + diaeresis: 0x9F, not Latin-1
        {"q\xCC\x81", "q?", {"\xCC\x81"}},               // no q with an acute
        {"e\xCC\x81\xCC\x81", "\xE9?", {"\xCC\x81"}},    // one accent joins, the second cannot
        {"\xC3\xA9", "\xE9", {}},                        // already composed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(charactersOutsideCp1252(c.utf8), c.lost);
    }
}

TEST(Text, JoinPathPutsOneOfTheSystemsSeparatorsBetween) {
    namespace fs = std::filesystem;
    struct Case {
        fs::path folder;
        const char* name;
        fs::path joined;
    };
#ifdef _WIN32
    const Case cases[] = {
        {L"C:\\Data", "reminders.dat", L"C:\\Data\\reminders.dat"},
        {L"C:\\Data\\", "reminders.dat", L"C:\\Data\\reminders.dat"},
        {L"C:/Data/", "reminders.dat", L"C:/Data/reminders.dat"},  // a slash is a separator here too
        {L"\\\\server\\share", "notes", L"\\\\server\\share\\notes"},
        {L"", "reminders.dat", L"reminders.dat"},
        {L"C:\\Data",
         "Gr\xC3\xB6\xC3\x9F"
         "e\xE2\x82\xAC",
         L"C:\\Data\\Gr\u00f6\u00dfe\u20ac"},
    };
#else
    const Case cases[] = {
        {"/data", "reminders.dat", "/data/reminders.dat"},
        {"/data/", "reminders.dat", "/data/reminders.dat"},
        {"/data\\", "reminders.dat", "/data\\/reminders.dat"},  // a backslash is part of a name here
        {"", "reminders.dat", "reminders.dat"},
        {"/data",
         "Gr\xC3\xB6\xC3\x9F"
         "e\xE2\x82\xAC",
         "/data/Gr\xC3\xB6\xC3\x9F"
         "e\xE2\x82\xAC"},
    };
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(joinPath(c.folder, c.name).native(), c.joined.native()) << c.name;
        EXPECT_EQ(utf8Path(pathText(c.joined)), c.joined);
    }
}

}  // namespace
}  // namespace quillory
