// The platform's file names: letter case as Windows compares it, paths found ignoring case, and
// the command line's text written to a file and to a console.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/filenames.h"
#include "platform/output.h"
#include "platform/paths.h"
#include "support/missionnames.h"
#include "support/tempfolder.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

using namespace veltrin;
using namespace veltrin::testing;

namespace {

TEST(FileNames, SameNameIgnoringCaseAsWindowsCompares)
{
    const struct {
        std::string a, b;  // UTF-8
        bool same;
    } cases[] = {
        {"AFAC", "afac", true},
        {"Sample.env", "SAMPLE.ENV", true},
        {Skoda, "\xC5\xA1KODA", true},                  // Š and š: 0x8A and 0x9A
        {Cafe, "CAF\xC3\x89", true},                    // é and É
        {"\xC3\xBF", "\xC5\xB8", true},                 // ÿ and Ÿ, at 0xFF and 0x9F
        {"\xC5\x93uvre", "\xC5\x92UVRE", true},         // œ and Œ
        {"\xC5\xBEilina", "\xC5\xBDILINA", true},       // ž and Ž
        {"stra\xC3\x9F" "e", "STRASSE", false},          // ß has no one-letter capital
        {"a", "b", false},
        {"ab", "a", false},
        {"x.", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(sameNameIgnoringCase(fileNameOfUtf8(c.a), fileNameOfUtf8(c.b)), c.same);
        EXPECT_EQ(sameNameIgnoringCase(fileNameOfUtf8(c.b), fileNameOfUtf8(c.a)), c.same);
    }
}

TEST(FileNames, PathsAreFoundIgnoringCaseWhereTheNameAsGivenIsAbsent)
{
    TempFolder dir;
    dir.write("game/missions/afac/afacName.txt", "x");
    dir.write("game/missions/" + fileNameOfUtf8(Skoda) + "/a.wav", "x");
    const std::string game = dir.file("game");
    const auto at = [&](const std::string& relative) {
        std::string path = joinPath(game, relative);
        for (char& c : path)
            if (c == '/' || c == '\\')
                c = PathSeparator;
        return path;
    };
    const struct {
        std::string relative;
        std::string found;
    } cases[] = {
        {"missions/afac/afacName.txt", "missions/afac/afacName.txt"},
        {"MISSIONS/AFAC/AFACNAME.TXT", "missions/afac/afacName.txt"},
        {"missions\\AFAC\\afacname.txt", "missions/afac/afacName.txt"},  // the game's separator
        {"missions/" + fileNameOfUtf8("\xC5\xA1KODA") + "/A.WAV",
         "missions/" + fileNameOfUtf8(Skoda) + "/a.wav"},
        // Not there in any case: the rest stays as given.
        {"missions/AFAC/Gone/X.wav", "missions/afac/Gone/X.wav"},
        {"Missing/AFAC", "Missing/AFAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(pathIgnoringCase(game, c.relative), at(c.found));
    }
}

#ifndef _WIN32
// Only a POSIX folder can hold two names that differ in case alone: the one as given is taken,
// also where it is given in Windows-1252, as a document holds it, and the folder holds it in UTF-8.
TEST(FileNames, TheNameAsGivenComesBeforeOneInAnotherCase)
{
    TempFolder dir;
    dir.write("AFAC/x", "");
    dir.write("afac/x", "");
    dir.write("\xC3\x96l/x", "");  // Öl
    dir.write("\xC3\xB6l/x", "");  // öl
    const struct {
        const char* relative;
        const char* found;
    } cases[] = {
        {"afac/x", "afac/x"},
        {"AFAC/x", "AFAC/x"},
        {"Afac/x", "AFAC/x"},  // the first by name
        {"\xF6l/x", "\xC3\xB6l/x"},
        {"\xD6l/x", "\xC3\x96l/x"},
        {"\xD6L/x", "\xC3\x96l/x"},  // the first by name
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathIgnoringCase(dir.str(), c.relative), dir.file(c.found)) << c.relative;
}
#endif

TEST(TextOutput, AFileGetsTheUtf8BytesUnchanged)
{
    TempFolder dir;
    const std::string text = "--mission '" + Lodz + "' holds\n\xE2\x82\xAC\r\n";
    // Opened as text, as standard output is: no carriage return may come before a line break.
    std::FILE* file = std::fopen(dir.file("out.txt").c_str(), "w");
    ASSERT_NE(file, nullptr);
    writeText(file, text);
    writeText(file, "");
    std::fclose(file);
    EXPECT_EQ(dir.read("out.txt"), text);
}

#ifdef _WIN32
// A console shows the characters whatever its code page, 850 here, makes of bytes.
TEST(TextOutput, AConsoleShowsEveryLetter)
{
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode))
        GTEST_SKIP() << "no console here; scripts/test-windows runs this case in a terminal";
    std::FILE* stream = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY), "w");
    ASSERT_NE(stream, nullptr);
    const UINT codePage = GetConsoleOutputCP();
    SetConsoleOutputCP(850);
    CONSOLE_SCREEN_BUFFER_INFO before{};
    GetConsoleScreenBufferInfo(console, &before);
    writeText(stream, Lodz + " \xE2\x82\xAC " + Cafe + " " + Skoda);
    const std::wstring expected = L"\u0141\u00F3d\u017A \u20AC Caf\u00E9 \u0160koda";
    std::wstring shown(expected.size(), L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                before.dwCursorPosition, &read);
    shown.resize(read);
    SetConsoleOutputCP(codePage);
    std::fclose(stream);
    EXPECT_EQ(shown, expected);
}
#endif

}  // namespace
