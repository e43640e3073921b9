// gettext PO files, the translators' format: the entries with their comments, read from every form
// that gettext's tools and PO editors write, and written the way they write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrin {

// One message. Texts are UTF-8, with the escapes of the file resolved (a line break is "\n").
struct PoEntry {
    std::vector<std::string> translatorComments;  // "# ..."
    std::vector<std::string> extractedComments;   // "#. ..."
    std::vector<std::string> references;          // "#: FILE:LINE ...", one a reference
    std::vector<std::string> flags;               // "#, fuzzy, c-format", one a flag
    std::optional<std::string> previousContext;   // "#| msgctxt ..."
    std::optional<std::string> previousId;        // "#| msgid ..."
    std::optional<std::string> previousPluralId;  // "#| msgid_plural ..."
    std::optional<std::string> context;           // msgctxt; absent and empty differ, as in gettext
    std::string id;
    std::string str;
    // A plural message's msgid_plural and its msgstr[0], msgstr[1]...; such a message is not one
    // of the briefing's, and is only kept so that writing the file gives it back.
    std::optional<std::string> pluralId;
    std::vector<std::string> pluralStrs;
    bool obsolete = false;  // "#~": kept for its translation, no longer used

    int line = 0;        // the line of the file its first comment or keyword is on, from 1
    int msgstrLine = 0;  // the line its msgstr starts on

    bool isHeader() const { return id.empty() && !context && !obsolete; }
    bool fuzzy() const;
    void setFuzzy(bool fuzzy);
    bool translated() const { return !str.empty() && !fuzzy(); }
    bool sameMessage(const PoEntry& other) const { return context == other.context && id == other.id; }
};

struct PoFile {
    std::vector<PoEntry> entries;  // in the file's order, the header among them (usually first)
    // The lines on which a plural entry starts: read past, and left out of entries.
    std::vector<int> skippedPlurals;
    // Those plural entries, in the file's order; written after the others.
    std::vector<PoEntry> plurals;

    const PoEntry* header() const;
    PoEntry* header();
    // The header's field "Name: value", or no value when the header lacks it.
    std::optional<std::string> headerField(std::string_view name) const;
    // Sets a header field, adding it at the end of the header when it is not there yet.
    void setHeaderField(std::string_view name, std::string_view value);
};

struct PoReadResult {
    std::optional<PoFile> file;
    int line = 0;         // where the damage is, when there is no file
    std::string problem;  // what it is
};

// Reads a whole PO or POT file: a byte-order mark, CR LF or LF line ends, wrapped strings, every
// escape, every kind of comment, msgctxt, obsolete entries and previous-msgid comments. A file in
// a charset other than UTF-8 is accepted in the code pages the editor has tables for, and its
// texts turned into UTF-8. A damaged file gives its first damaged line and what is wrong.
PoReadResult readPoFile(std::string_view bytes);

// The file as gettext's tools write it: UTF-8 without a byte-order mark, LF line ends, strings
// wrapped at 79 columns, a blank line between entries, obsolete entries with "#~".
std::string writePoFile(const PoFile& file);

// One string as the file holds it, without its quotes: "\n", "\t", "\"", "\\" and the other
// control characters as escapes.
std::string poEscaped(std::string_view text);

}  // namespace veltrin
