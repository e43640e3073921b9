// The translation files of a project: Name.pot and Name.LANG.po beside Name.brf, found, brought up
// to date with the briefing, and made for a new language.
#pragma once

#include <string>
#include <vector>

#include "document/briefingdocument.h"

namespace veltrin {

// The template and a language's translation beside a project file.
std::string templatePathOf(const std::string& projectPath);
std::string translationPathOf(const std::string& projectPath, const std::string& language);

// The translations beside the project (Name.LANG.po), sorted by their language code.
std::vector<std::string> translationsBeside(const std::string& projectPath);

// True for a language code that can name a file: letters first, then letters, digits, '_', '-'
// and '@' ("de", "pt_BR", "sr@latin"), at most 32 characters.
bool validLanguageCode(const std::string& language);

// What an update or a new translation did: the files written, or what stopped it (then nothing
// was written at all).
struct TranslationFilesResult {
    bool ok = false;
    std::vector<std::string> written;
    std::string problem;
};

// Writes Name.pot and merges it into every Name.LANG.po beside the project. Every translation is
// read first: one that cannot be read or parsed stops the update before anything is written.
TranslationFilesResult updateTranslations(const BriefingDocument& document, const std::string& projectPath);

// Writes Name.pot and Name.LANG.po made from it, with the language in its header. Refuses, writing
// nothing, where Name.LANG.po exists, so that a translator's work is never overwritten.
TranslationFilesResult newTranslation(const BriefingDocument& document, const std::string& projectPath,
                                      const std::string& language);

}  // namespace veltrin
