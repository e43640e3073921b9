// Reading and writing word lists.
#include "spelling/wordlist.h"

#include <algorithm>
#include <filesystem>

#include "platform/filenames.h"
#include "platform/textfile.h"

namespace veltrin {

namespace fs = std::filesystem;

// Turns a word list file into a vector of distinct words and back. Reading goes from readWordList
// through wordsOfList, writing from writeWordList through wordListBytes, and the order of the
// words is kept both ways. Byte-order mark, blanks and empty lines are dropped on reading, so a
// list written back does not have them.
std::string projectWordListPath(const std::string& projectPath)
{
    return fs::path(projectPath).replace_extension(".dic").string();
}

std::vector<std::string> wordsOfList(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::string> words;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without LF ends at npos: substr has then taken all that is left, and the
        // rest is emptied to end the loop.
        bytes.remove_prefix(end == bytes.npos ? bytes.size() : end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == line.npos)
            continue;
        // For "  Ashford \r" first is 2 and the last kept position 8, so 7 characters stay.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        // Compared byte for byte, so "Ashford" and "ashford" are two words.
        if (std::find(words.begin(), words.end(), line) == words.end())
            words.emplace_back(line);
    }
    return words;
}

std::optional<std::vector<std::string>> readWordList(const std::string& path)
{
    // Nothing at the path is an empty list; whatever is there is read, and fails unless a file.
    if (!isFile(path) && !isFolder(path))
        return std::vector<std::string>{};
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return wordsOfList(*bytes);
}

std::string wordListBytes(const std::vector<std::string>& words)
{
    std::string bytes;
    for (const std::string& word : words)
        bytes += word + '\n';
    return bytes;
}

bool writeWordList(const std::string& path, const std::vector<std::string>& words)
{
    makeFoldersAbove(path);
    return writeWholeFile(path, wordListBytes(words));
}

}  // namespace veltrin
