// The mission folder of a mission name, and the names Windows cannot give a folder.
#include "compile/missionfolder.h"

#include <array>
#include <cstdio>

#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/unicode.h"

namespace veltrin {

namespace {

constexpr std::u32string_view ForbiddenCharacters = U"\\/:*?\"<>|";

std::string codePointName(char32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string upperAscii(std::u32string_view text)
{
    std::string upper;
    for (const char32_t c : text)
        upper += static_cast<char>(c >= U'a' && c <= U'z' ? c - 0x20 : (c < 0x80 ? c : U'?'));
    return upper;
}

// The device a name stands for, as Windows reads a name: the part before its first dot, without
// the blanks at its end, in any letter case. Windows takes the superscript digits ¹ ² ³ for digits
// here too.
std::optional<std::string> deviceOf(std::u32string_view name)
{
    std::u32string_view base = name.substr(0, name.find(U'.'));
    while (!base.empty() && base.back() == U' ')
        base.remove_suffix(1);
    static constexpr std::array<std::string_view, 4> Plain{"CON", "PRN", "AUX", "NUL"};
    if (base.size() == 3) {
        const std::string upper = upperAscii(base);
        for (const std::string_view device : Plain)
            if (upper == device)
                return upper;
    }
    if (base.size() == 4) {
        const std::string upper = upperAscii(base.substr(0, 3));
        const char32_t digit = base[3];
        const bool isDigit = (digit >= U'1' && digit <= U'9') || digit == U'\u00B9' || digit == U'\u00B2' ||
                             digit == U'\u00B3';
        if ((upper == "COM" || upper == "LPT") && isDigit)
            return upper + utf8Of(std::u32string(1, digit));
    }
    return std::nullopt;
}

}  // namespace

std::string MissionFolderFor(const std::string& programFolder, const std::string& missionName,
                             bool singlePlayer)
{
    // The parts are found as the game's system finds them, so that "AFAC" names the folder
    // "afac" where only that one exists.
    const std::string missions = singlePlayer ? "missions" : "multiplayer/missions";
    return pathIgnoringCase(programFolder, missions + "/" + missionName) + PathSeparator;
}

bool forbiddenInFileNames(char32_t c) { return c < 0x20 || ForbiddenCharacters.find(c) != std::u32string_view::npos; }

std::optional<std::string> missionNameProblem(std::u32string_view name)
{
    for (const char32_t c : name) {
        if (c < 0x20)
            return "holds the control character " + codePointName(c) +
                   ", which Windows does not allow in folder names";
        if (ForbiddenCharacters.find(c) != std::u32string_view::npos)
            return "holds the character " + utf8Of(std::u32string(1, c)) +
                   ", which Windows does not allow in folder names";
        if (!cp1252ByteOf(c))
            return "holds " + utf8Of(std::u32string(1, c)) + " (" + codePointName(c) +
                   "), which Windows-1252, the code page of the game, cannot hold";
    }
    if (!name.empty() && name.back() == U'.')
        return "ends with a dot, which Windows drops from folder names";
    if (!name.empty() && name.back() == U' ')
        return "ends with a blank, which Windows drops from folder names";
    if (const auto device = deviceOf(name)) {
        const bool extension = name.find(U'.') != std::u32string_view::npos;
        return "is the device name " + *device + (extension ? " with an extension" : "") +
               ", which Windows keeps for the device in every folder";
    }
    return std::nullopt;
}

std::optional<std::string> missionNameProblemOf(const std::string& fileName)
{
    return missionNameProblem(charactersOfFileName(fileName));
}

std::optional<std::string> missionNameProblemOfUtf8(const std::string& utf8)
{
    return missionNameProblem(charactersOfUtf8(utf8));
}

}  // namespace veltrin
