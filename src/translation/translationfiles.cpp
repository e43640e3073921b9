// The translation files beside a project.
#include "translation/translationfiles.h"

#include <algorithm>
#include <string_view>

#include "platform/filenames.h"
#include "platform/textfile.h"
#include "translation/catalog.h"
#include "translation/merge.h"
#include "translation/translateddocument.h"

namespace veltrin {

namespace {

bool isSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// Windows finds a file under any letter case of its name, so a project opened there as
// "sample.brf" is the file Sample.brf; elsewhere a name is its exact bytes.
#ifdef _WIN32
constexpr bool NamesIgnoreCase = true;
#else
constexpr bool NamesIgnoreCase = false;
#endif

// Whether a file's name begins with `start` and ends with `end`, as the system tells names apart.
bool nameIsFramed(std::string_view name, std::string_view start, std::string_view end)
{
    if (name.size() < start.size() + end.size())
        return false;
    if (!NamesIgnoreCase)
        return name.starts_with(start) && name.ends_with(end);
    return sameNameIgnoringCase(name.substr(0, start.size()), start) &&
           sameNameIgnoringCase(name.substr(name.size() - end.size()), end);
}

std::size_t nameStart(const std::string& path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1]))
            return i;
    return 0;
}

// The project's folder (with its separator) and its name without ".brf".
std::pair<std::string, std::string> folderAndStem(const std::string& projectPath)
{
    const std::size_t start = nameStart(projectPath);
    std::string stem = projectPath.substr(start);
    if (const auto dot = stem.rfind('.'); dot != stem.npos && dot > 0)
        stem.resize(dot);
    return {projectPath.substr(0, start), stem};
}

// The project's path with its name as its folder holds it, where the system finds the file under
// another letter case: the translation files are named after that name, and the template names it.
std::string storedProjectPath(const std::string& projectPath)
{
    if (!NamesIgnoreCase)
        return projectPath;
    const std::size_t start = nameStart(projectPath);
    const std::string folder = projectPath.substr(0, start);
    const auto stored =
        entryIgnoringCase(filesIn(folder.empty() ? std::string(".") : folder), projectPath.substr(start));
    return stored ? folder + *stored : projectPath;
}

// The project file's name as the PO files name it: in UTF-8, their charset, whatever the system's
// file names are in.
std::string projectName(const std::string& projectPath)
{
    return fileNameAsUtf8(projectPath.substr(nameStart(projectPath)));
}

}  // namespace

std::string templatePathOf(const std::string& projectPath)
{
    const auto [folder, stem] = folderAndStem(projectPath);
    return folder + stem + ".pot";
}

std::string translationPathOf(const std::string& projectPath, const std::string& language)
{
    const auto [folder, stem] = folderAndStem(projectPath);
    return folder + stem + "." + language + ".po";
}

bool validLanguageCode(const std::string& language)
{
    if (language.empty() || language.size() > 32)
        return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(language.front()))
        return false;
    return std::all_of(language.begin(), language.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '@';
    });
}

std::vector<std::string> translationsBeside(const std::string& projectPath)
{
    const auto [folder, stem] = folderAndStem(projectPath);
    const std::string prefix = stem + ".";
    std::vector<std::pair<std::string, std::string>> found;  // language, path
    // The names come from the platform layer, in the same bytes as the project's own name.
    for (const std::string& name : filesIn(folder.empty() ? std::string(".") : folder)) {
        if (!nameIsFramed(name, prefix, ".po"))
            continue;
        const std::string language = name.substr(prefix.size(), name.size() - prefix.size() - 3);
        if (validLanguageCode(language))
            found.emplace_back(language, folder + name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [language, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

TranslationFilesResult updateTranslations(const BriefingDocument& document, const std::string& given)
{
    const std::string projectPath = storedProjectPath(given);
    TranslationFilesResult result;
    const std::vector<std::string> translations = translationsBeside(projectPath);
    // Every translation is read before anything is written, so that a damaged one changes
    // nothing; each is read again for its merge, so that only one is in memory at a time.
    for (const std::string& path : translations) {
        const TranslationLoad load = loadTranslation(path);
        if (!load.translation) {
            result.problem = load.problem;
            return result;
        }
    }
    const auto write = [&](const std::string& path, const std::optional<std::string>& before,
                           const std::string& text) {
        // A file already as it would be written is left alone, its date included.
        if (before && *before == text)
            return true;
        if (!writeWholeFile(path, text)) {
            result.problem = path + ": the file cannot be written";
            return false;
        }
        result.written.push_back(path);
        return true;
    };
    const PoFile pot = briefingTemplate(document, projectName(projectPath));
    const std::string templatePath = templatePathOf(projectPath);
    if (!write(templatePath, readWholeFile(templatePath), writePoFile(pot)))
        return result;
    for (const std::string& path : translations) {
        const auto before = readWholeFile(path);
        TranslationLoad load = before ? parseTranslation(path, *before) : TranslationLoad{};
        if (!load.translation) {
            // Changed since it was read a moment ago.
            result.problem = before ? load.problem : path + ": the file cannot be opened or read";
            return result;
        }
        if (!write(path, before, writePoFile(mergeTranslation(load.translation->po, pot))))
            return result;
    }
    result.ok = true;
    return result;
}

TranslationFilesResult newTranslation(const BriefingDocument& document, const std::string& given,
                                      const std::string& language)
{
    const std::string projectPath = storedProjectPath(given);
    TranslationFilesResult result;
    if (!validLanguageCode(language)) {
        result.problem = "'" + language + "' is not a language code such as de, pl or pt_BR";
        return result;
    }
    const std::string path = translationPathOf(projectPath, language);
    if (existsAt(path)) {
        result.problem = path + ": the translation exists already; Update Translations brings it up to date";
        return result;
    }
    const PoFile pot = briefingTemplate(document, projectName(projectPath));
    PoFile po = pot;
    po.header()->translatorComments = {"Translation of the briefing " + projectName(projectPath) +
                                       " into " + language + "."};
    po.setHeaderField("Language", language);
    for (const auto& [file, text] : {std::pair{templatePathOf(projectPath), writePoFile(pot)},
                                     std::pair{path, writePoFile(po)}}) {
        if (!writeWholeFile(file, text)) {
            result.problem = file + ": the file cannot be written";
            return result;
        }
        result.written.push_back(file);
    }
    result.ok = true;
    return result;
}

}  // namespace veltrin
