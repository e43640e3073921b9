// A word list: the words a team or a user means as they are, one a line, UTF-8. The project's
// list lies beside the project file with its name (Sample.brf: Sample.dic), so the whole team
// shares it; the user's own lies in the user's settings folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// The project's word list beside a project file: its path with the extension .dic.
std::string projectWordListPath(const std::string& projectPath);

// The words of a list's bytes, in their order, each once: line ends LF or CR LF, a byte-order
// mark and blanks around a word ignored, empty lines passed over.
std::vector<std::string> wordsOfList(std::string_view bytes);
// A missing file is an empty list; no value when it exists and cannot be read.
std::optional<std::vector<std::string>> readWordList(const std::string& path);
// The list's bytes: one word a line, each line ending in LF.
std::string wordListBytes(const std::vector<std::string>& words);
// Writes the list through the atomic writer, making its folder first where it is missing.
bool writeWordList(const std::string& path, const std::vector<std::string>& words);

}  // namespace veltrin
