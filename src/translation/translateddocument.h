// A briefing in another language: a translation file read for use, and the translated document
// made from it, whose texts are in the language's code page. The check, the preview and the
// compilers take the translated document as they take the source one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/briefingdocument.h"
#include "translation/catalog.h"
#include "translation/codepages.h"
#include "translation/pofile.h"

namespace veltrin {

// A translation file and what it says about its language.
struct Translation {
    std::string path;          // as given, for messages and findings
    std::string fileLanguage;  // LANG of Name.LANG.po; empty for another name
    std::string language;      // the header's Language, else fileLanguage
    const CodePage* codePage = nullptr;  // the header's X-Code-Page, else the language's
    PoFile po;
};

struct TranslationLoad {
    std::optional<Translation> translation;
    // "FILE:LINE: reason" (or "FILE: reason") when there is no translation.
    std::string problem;
};

// Reads and parses a translation file; nothing is changed either way.
TranslationLoad loadTranslation(const std::string& path);
TranslationLoad parseTranslation(const std::string& path, std::string_view bytes);

// LANG of a file named NAME.LANG.po (folders aside); empty for any other name.
std::string languageOfFileName(std::string_view path);

// What became of one shown text of the document.
enum class TranslationState {
    Translated,    // the translation's text
    Fuzzy,         // the source text: the translation is marked fuzzy, made for an earlier text
    Untranslated,  // the source text: the entry has no translation yet
    NoEntry,       // the source text: the file has no entry for it (not updated since it changed)
};

struct TranslatedText {
    Field field;
    TranslationState state = TranslationState::NoEntry;
    int msgstrLine = 0;          // where the entry's msgstr starts; 0 without an entry
    int entry = -1;              // its index in translation.po.entries; -1 without an entry
    OutsideCharacters outside;   // characters the code page cannot hold, shown as '?'
};

struct TranslatedDocument {
    // The source document with every shown text replaced, in the translation's code page; cut
    // names, sounds and everything else as in the source, so that the briefing script compiles
    // byte for byte the same.
    BriefingDocument document;
    Translation translation;
    std::vector<TranslatedText> texts;  // in the order of shownTexts, empty texts left out

    const CodePage& codePage() const { return *translation.codePage; }
    // The text of that field, or null for a field the translation leaves alone.
    const TranslatedText* at(const Field& field) const;
    const PoEntry* entryOf(const TranslatedText& text) const
    {
        return text.entry < 0 ? nullptr : &translation.po.entries[static_cast<std::size_t>(text.entry)];
    }
};

// The document in the translation's language. Untranslated and fuzzy entries fall back to the
// source text, as gettext does, converted from Windows-1252 to the translation's code page; in
// either, a character the code page cannot hold becomes '?'.
TranslatedDocument translateDocument(const BriefingDocument& source, const Translation& translation);

}  // namespace veltrin
