// Where a mission's files lie: below the program folder, in missions/ or multiplayer/missions/;
// and which mission names the game's system can hold as a folder name at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrin {

// The program folder, "missions/" or "multiplayer/missions/", the name exactly as typed, and a
// final separator, each separator the system's own ('\' on Windows). A program folder that
// already ends with a separator gets none added. Each folder below the program folder is found as
// Windows finds it, ignoring letter case, where it does not exist as given (pathIgnoringCase).
std::string MissionFolderFor(const std::string& programFolder, const std::string& missionName,
                             bool singlePlayer);

// True for a character that Windows holds in no file or folder name: a control character and
// \ / : * ? " < > |.
bool forbiddenInFileNames(char32_t c);

// Why Windows cannot hold a name as a mission folder, as words that follow the name in a sentence
// ("ends with a dot, which Windows drops from folder names"), in UTF-8; no value for a name it
// holds. Refused: a trailing dot or blank, a device name (CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9) with or without an extension, the characters \ / : * ? " < > |, control characters,
// and a character that Windows-1252, the code page of the game, cannot hold.
std::optional<std::string> missionNameProblem(std::u32string_view name);
// The same for a name in the core's file-name bytes (a name typed in the window), and for one
// typed as UTF-8 (the command line's).
std::optional<std::string> missionNameProblemOf(const std::string& fileName);
std::optional<std::string> missionNameProblemOfUtf8(const std::string& utf8);

}  // namespace veltrin
