// Reading a translation and making the translated document.
#include "translation/translateddocument.h"

#include <charconv>
#include <map>

#include "platform/paths.h"
#include "platform/textfile.h"

namespace veltrin {

// Drops the folders and ".po", then takes what follows the last remaining dot:
// "maps/Sample.pt_BR.po" becomes "Sample.pt_BR" and gives "pt_BR".
std::string languageOfFileName(std::string_view path)
{
    std::string_view name = lastPathPart(path);
    if (!name.ends_with(".po"))
        return {};
    name.remove_suffix(3);
    const auto dot = name.rfind('.');
    // A dot at position 0 leaves no NAME before it, so ".de.po" gives an empty result, as "de.po"
    // does.
    if (dot == name.npos || dot == 0)
        return {};
    return std::string(name.substr(dot + 1));
}

TranslationLoad parseTranslation(const std::string& path, std::string_view bytes)
{
    PoReadResult read = readPoFile(bytes);
    if (!read.file)
        return {std::nullopt, path + ":" + std::to_string(read.line) + ": " + read.problem};
    Translation t;
    t.path = path;
    t.po = std::move(*read.file);
    t.fileLanguage = languageOfFileName(path);
    t.language = t.po.headerField("Language").value_or("");
    // A Language field that is present but empty falls back to the file name just as a missing one
    // does.
    if (t.language.empty())
        t.language = t.fileLanguage;
    int page = codePageForLanguage(t.language);
    if (const auto field = t.po.headerField("X-Code-Page")) {
        const char* first = field->data();
        const char* last = first + field->size();
        // On success this overwrites the page chosen by language. Parsing must also reach the end
        // of the field: "1250x" yields 1250 but stops at the "x" and is refused.
        const auto [end, ec] = std::from_chars(first, last, page);
        if (ec != std::errc() || end != last || !findCodePage(page))
            return {std::nullopt, path + ":" + std::to_string(t.po.header()->msgstrLine) +
                                      ": the header's X-Code-Page '" + *field +
                                      "' is not a code page the editor knows (874, 1250 to 1258)"};
    }
    t.codePage = findCodePage(page);
    return {std::move(t), {}};
}

TranslationLoad loadTranslation(const std::string& path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return {std::nullopt, path + ": the file cannot be opened or read"};
    return parseTranslation(path, *bytes);
}

// The pointer refers into texts, so it holds only while that vector is unchanged. A field whose
// source text is empty has no record and gives null.
const TranslatedText* TranslatedDocument::at(const Field& field) const
{
    for (const TranslatedText& t : texts)
        if (t.field == field)
            return &t;
    return nullptr;
}

TranslatedDocument translateDocument(const BriefingDocument& source, const Translation& translation)
{
    TranslatedDocument out{source, translation, {}};
    const CodePage& page = out.codePage();
    // Refers to the copy inside out, so the indexes stored in each record match the entries that
    // entryOf reads.
    const std::vector<PoEntry>& po = out.translation.po.entries;
    std::map<CatalogKey, int> entries;
    for (std::size_t i = 0; i < po.size(); ++i)
        if (!po[i].obsolete && !po[i].isHeader())
            entries.emplace(CatalogKey{po[i].context.value_or(""), po[i].id}, static_cast<int>(i));

    for (const Field& field : shownTexts(source)) {
        std::string& text = fieldText(out.document, field);
        if (text.empty())
            continue;
        TranslatedText t;
        t.field = field;
        // The key is taken from source because out.document is being overwritten during this loop.
        if (const auto found = entries.find(catalogKey(source, field)); found != entries.end()) {
            t.entry = found->second;
            const PoEntry& e = po[static_cast<std::size_t>(t.entry)];
            t.msgstrLine = e.msgstrLine;
            // Emptiness is tested first, so an entry that is both empty and fuzzy counts as
            // Untranslated.
            t.state = e.str.empty() ? TranslationState::Untranslated
                      : e.fuzzy()   ? TranslationState::Fuzzy
                                    : TranslationState::Translated;
        }
        // PO text starts as UTF-8, the fallback as source code page bytes, hence two conversions.
        // Both fill t.outside, so they must run before t is moved into texts.
        if (t.state == TranslationState::Translated)
            text = fromUtf8(poLineBreaksToCrLf(po[static_cast<std::size_t>(t.entry)].str), page, &t.outside);
        else
            text = recode(text, sourceCodePage(), page, &t.outside);
        out.texts.push_back(std::move(t));
    }
    return out;
}

}  // namespace veltrin
