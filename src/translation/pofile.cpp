// The PO reader and writer.
#include "translation/pofile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <utility>
#include <variant>

#include "translation/codepages.h"

namespace veltrin {

// Reads a PO file into entries, writes entries back as PO text, and finds or sets the fields kept
// as lines in the header's msgstr. readPoFile gives the bytes to a Reader, which takes them line
// by line, gathers one entry at a time and moves it to the file when the next one starts. The
// texts are checked or converted to UTF-8 last, since the charset is known only once the header
// has been read. The first damage met ends the reading. writePoFile goes the other way through
// writeEntry and writeString, escaping what quoted had resolved.
bool PoEntry::fuzzy() const
{
    return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end();
}

// Returns at once when the mark already stands as asked, so the flag is not added twice and erase
// is not given the end iterator, which would be undefined. A new mark goes in front of the other
// flags.
void PoEntry::setFuzzy(bool fuzzy)
{
    if (fuzzy == this->fuzzy())
        return;
    if (fuzzy)
        flags.insert(flags.begin(), "fuzzy");
    else
        flags.erase(std::find(flags.begin(), flags.end(), "fuzzy"));
}

const PoEntry* PoFile::header() const
{
    for (const PoEntry& entry : entries)
        if (entry.isHeader())
            return &entry;
    return nullptr;
}

// The cast is sound because this overload is chosen only for a PoFile that is not const. The
// pointer leads into `entries`, so it goes stale when that vector reallocates or its elements
// shift.
PoEntry* PoFile::header()
{
    return const_cast<PoEntry*>(std::as_const(*this).header());
}

namespace {

// The header's lines "Name: value", each ended by "\n" (the last one may lack it).
struct HeaderLine {
    // Offsets into the header text: `end` is the place of the line break, or the text's size. For
    // "Language: pl\n" they are 0, 10 and 12.
    std::size_t start, valueStart, end;
};

std::vector<HeaderLine> headerLines(std::string_view header)
{
    std::vector<HeaderLine> lines;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == header.npos)
            end = header.size();
        // The search runs over the rest of the header, so a colon beyond `end` belongs to a later
        // line; a line without its own colon is left out of the result.
        const std::size_t colon = header.find(':', start);
        if (colon != header.npos && colon < end) {
            std::size_t value = colon + 1;
            while (value < end && header[value] == ' ')
                ++value;
            lines.push_back({start, value, end});
        }
        start = end + 1;
    }
    return lines;
}

// Compares without regard to case, folding only A-Z, so that the result does not depend on the
// locale: "content-type" finds "Content-Type".
bool sameFieldName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Needs a line from headerLines, which lists only lines with a colon; blanks between the name and
// the colon are not part of the name.
std::string_view fieldName(std::string_view header, const HeaderLine& line)
{
    std::string_view name = header.substr(line.start, header.find(':', line.start) - line.start);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

}  // namespace

// Gives the value of the first line with that name, without blanks or a CR at its end. A field
// that is there but empty gives an empty string, while a missing field or a missing header gives
// no value.
std::optional<std::string> PoFile::headerField(std::string_view name) const
{
    const PoEntry* h = header();
    if (!h)
        return std::nullopt;
    for (const HeaderLine& line : headerLines(h->str))
        if (sameFieldName(fieldName(h->str, line), name)) {
            std::string value = h->str.substr(line.valueStart, line.end - line.valueStart);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
                value.pop_back();
            return value;
        }
    return std::nullopt;
}

void PoFile::setHeaderField(std::string_view name, std::string_view value)
{
    PoEntry* h = header();
    if (!h) {
        // Inserting at the front moves the other entries, so pointers and references into
        // `entries` held by a caller are no longer valid after this.
        entries.insert(entries.begin(), PoEntry{});
        h = &entries.front();
    }
    for (const HeaderLine& line : headerLines(h->str))
        if (sameFieldName(fieldName(h->str, line), name)) {
            // Only the value is replaced; the name keeps its spelling and the line its break. The
            // offsets of the remaining lines are wrong once the text has changed its length, hence
            // the return right after.
            h->str.replace(line.valueStart, line.end - line.valueStart, value);
            return;
        }
    // The last line may lack its break, and without one the new field would run on as part of that
    // line's value.
    if (!h->str.empty() && h->str.back() != '\n')
        h->str += '\n';
    h->str.append(name).append(": ").append(value).append("\n");
}

// --- reading ---

namespace {

// Why a file could not be read: the line, counted from 1, and the problem in words.
struct Damage {
    int line;
    std::string problem;
};

// A quoted string at the start of `text`; what follows it may only be blanks.
std::optional<std::string> quoted(std::string_view text, std::string& problem)
{
    if (text.empty() || text.front() != '"') {
        problem = "a quoted string is expected";
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    // Each round copies one plain run and resolves one escape. The cases below leave `i` on the
    // last character they used, and the loop's ++i steps past it.
    for (;; ++i) {
        // The bytes up to the next quote or backslash go in as they are.
        const std::size_t special = text.find_first_of("\"\\", i);
        if (special == text.npos) {
            problem = "the string has no closing quote";
            return std::nullopt;
        }
        out.append(text.substr(i, special - i));
        i = special;
        const char c = text[i];
        if (c == '"')
            break;
        // A backslash as the very last character has nothing to escape, so the string cannot have
        // been closed either.
        if (++i >= text.size()) {
            problem = "the string has no closing quote";
            return std::nullopt;
        }
        const char e = text[i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'a': out += '\a'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'x': {
            int value = 0;
            std::size_t digits = 0;
            while (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                const char d = text[++i];
                // Takes as many hexadecimal digits as follow and keeps the low eight bits, which
                // also keeps `value` from overflowing: "\x141" goes through 0x01 and 0x14 to 0x41,
                // the letter A. Setting bit 0x20 makes A-F lower case before the subtraction.
                value = (value * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10)) & 0xFF;
                ++digits;
            }
            if (digits == 0) {
                problem = "\\x is not followed by a hexadecimal digit";
                return std::nullopt;
            }
            out += static_cast<char>(value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // An octal escape ends after three digits at most, so "\1012" is the letter A
                // (octal 101, 65) followed by the digit 2. Three digits can reach 511, hence the
                // mask below.
                for (int n = 1; n < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7'; ++n)
                    value = value * 8 + (text[++i] - '0');
                out += static_cast<char>(value & 0xFF);
                break;
            }
            problem = std::string("the escape \\") + e + " is not one a PO file knows";
            return std::nullopt;
        }
    }
    // The loop ended on the closing quote, so the rest begins one character after it.
    const std::string_view rest = text.substr(i + 1);
    if (rest.find_first_not_of(" \t") != rest.npos) {
        problem = "something other than blanks follows the string";
        return std::nullopt;
    }
    return out;
}

std::string_view trimmedLeft(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == text.npos ? std::string_view() : text.substr(first);
}

std::vector<std::string> splitFlags(std::string_view text)
{
    std::vector<std::string> flags;
    std::size_t start = 0;
    // The bound includes text.size(), where substr still gives an empty piece; empty pieces are
    // dropped, so ", fuzzy,,c-format" gives just "fuzzy" and "c-format".
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == text.npos)
            end = text.size();
        // A CR at a flag's end goes with the blanks, as between references (below).
        std::string_view flag = trimmedLeft(text.substr(start, end - start));
        while (!flag.empty() && (flag.back() == ' ' || flag.back() == '\t' || flag.back() == '\r'))
            flag.remove_suffix(1);
        if (!flag.empty())
            flags.emplace_back(flag);
        start = end + 1;
    }
    return flags;
}

// A CR between references separates them as a blank does: kept at a reference's end, it would
// end a line where the writer wraps the references, and be read back as part of the line end.
std::vector<std::string> splitReferences(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r";
    std::vector<std::string> references;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(Blanks, start)) != text.npos) {
        // After the last reference find_first_of gives npos, which min turns into the text's size;
        // the next search from there finds nothing and ends the loop.
        const std::size_t end = std::min(text.find_first_of(Blanks, start), text.size());
        references.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return references;
}

// A comment's text: what follows its mark, without the one blank that usually separates them.
std::string commentText(std::string_view rest)
{
    if (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return std::string(rest);
}

// The string read last, which a line holding only a quoted string continues. None means that the
// entry has had no keyword yet, neither its own nor one of a previous-msgid comment.
enum class Part { None, Context, Id, Plural, Str, PluralStr, PreviousContext, PreviousId, PreviousPlural };

// A state machine over the lines, good for one call of read: its members are not reset afterwards,
// and the file is moved out of it. A method that returns false has set damage_ through fail first,
// so read may dereference it.
class Reader {
public:
    std::variant<PoFile, Damage> read(std::string_view bytes)
    {
        // A UTF-8 byte order mark is skipped, or the first line would begin with neither a comment
        // mark nor a keyword.
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        std::size_t start = 0;
        int number = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            const std::size_t next = end == bytes.npos ? bytes.size() : end + 1;
            if (end == bytes.npos)
                end = bytes.size();
            std::string_view line = bytes.substr(start, end - start);
            // A line end of more than one CR before its LF is one line end too, so that no comment
            // keeps a CR at its end that its own writing would give back as part of the line end.
            while (line.ends_with('\r'))
                line.remove_suffix(1);
            // The lines are views into the caller's bytes, which must outlive the reading. They
            // are kept because decode goes through them again to name the line that is not valid
            // UTF-8.
            lines_.push_back(line);
            start = next;
        }
        for (const std::string_view line : lines_) {
            ++number;
            if (!readLine(trimmedLeft(line), number))
                return *damage_;
        }
        // The last entry has no following entry to end it, so it is ended here, and before decode,
        // which converts only the entries already moved to the file.
        if (!finish(number))
            return *damage_;
        if (!decode())
            return *damage_;
        return std::move(file_);
    }

private:
    bool fail(int line, std::string problem)
    {
        damage_ = Damage{line, std::move(problem)};
        return false;
    }

    bool started() const { return entryLine_ != 0; }

    // Notes where an entry starts, at its first comment or keyword; later calls for the same entry
    // change nothing. Lines count from 1, so 0 can stand for no entry.
    void begin(int line)
    {
        if (!started()) {
            entryLine_ = line;
            entry_.line = line;
        }
    }

    bool readLine(std::string_view line, int number)
    {
        // A blank line does not end an entry: it may stand between a msgid and its msgstr. What
        // ends an entry is the next comment, msgctxt or msgid after a msgstr, or the end of the
        // file.
        if (line.empty())
            return true;
        // The marks "#~" and "#|" must be tested before the plain '#', which would take them for
        // translator comments. "#~|" is read just as "#|" is, because whether an entry is obsolete
        // is decided by its own keywords.
        if (line.starts_with("#~")) {
            std::string_view rest = line.substr(2);
            if (rest.starts_with('|'))
                return readPrevious(trimmedLeft(rest.substr(1)), number);
            rest = trimmedLeft(rest);
            if (rest.empty())
                return true;
            return readKeyword(rest, number, true);
        }
        if (line.starts_with("#|"))
            return readPrevious(trimmedLeft(line.substr(2)), number);
        if (line.starts_with('#')) {
            // A comment after a msgstr already belongs to the next entry, so the one before is
            // ended first; that sets part_ back to None and lets the check below pass.
            if (part_ == Part::Str || part_ == Part::PluralStr)
                if (!finish(number))
                    return false;
            // Between an entry's own keywords no comment may stand, but comments may follow
            // previous-msgid lines, since those come before the keywords too.
            if (started() && part_ != Part::None && part_ != Part::PreviousContext &&
                part_ != Part::PreviousId && part_ != Part::PreviousPlural)
                return fail(number, "a comment comes before the entry above it has its msgstr");
            begin(number);
            const std::string_view rest = line.substr(1);
            if (rest.starts_with('.'))
                entry_.extractedComments.push_back(commentText(rest.substr(1)));
            else if (rest.starts_with(':')) {
                for (std::string& reference : splitReferences(rest.substr(1)))
                    entry_.references.push_back(std::move(reference));
            } else if (rest.starts_with(','))
                for (std::string& flag : splitFlags(rest.substr(1)))
                    entry_.flags.push_back(std::move(flag));
            else
                entry_.translatorComments.push_back(commentText(rest));
            return true;
        }
        return readKeyword(line, number, false);
    }

    bool readPrevious(std::string_view rest, int number)
    {
        if (part_ == Part::Str || part_ == Part::PluralStr)
            if (!finish(number))
                return false;
        begin(number);
        std::string problem;
        if (rest.starts_with('"')) {
            if (part_ != Part::PreviousContext && part_ != Part::PreviousId && part_ != Part::PreviousPlural)
                return fail(number, "a continued string in a previous-msgid comment has nothing to continue");
            const auto text = quoted(rest, problem);
            if (!text)
                return fail(number, problem);
            // The optional holds a value here, because part_ is set to one of these parts only
            // together with the string it names.
            if (part_ == Part::PreviousContext)
                *entry_.previousContext += *text;
            else if (part_ == Part::PreviousId)
                *entry_.previousId += *text;
            else
                *entry_.previousPluralId += *text;
            return true;
        }
        const auto [keyword, value] = splitKeyword(rest);
        const auto text = quoted(value, problem);
        if (!text)
            return fail(number, problem);
        // Accepts msgctxt, msgid and msgid_plural in this order and each once; the context may be
        // missing, but a plural needs its msgid.
        if (keyword == "msgctxt" && !entry_.previousContext && !entry_.previousId) {
            entry_.previousContext = *text;
            part_ = Part::PreviousContext;
        } else if (keyword == "msgid" && !entry_.previousId) {
            entry_.previousId = *text;
            part_ = Part::PreviousId;
        } else if (keyword == "msgid_plural" && entry_.previousId && !entry_.previousPluralId) {
            entry_.previousPluralId = *text;
            part_ = Part::PreviousPlural;
        } else {
            return fail(number, "a previous-msgid comment holds " + std::string(keyword) + " where it does not belong");
        }
        return true;
    }

    // The keyword ends at a blank or at the opening quote, so msgid"text" without a blank is read
    // too. A line with neither is all keyword, and its value is empty.
    static std::pair<std::string_view, std::string_view> splitKeyword(std::string_view line)
    {
        const std::size_t end = std::min(line.find_first_of(" \t\""), line.size());
        return {line.substr(0, end), trimmedLeft(line.substr(end))};
    }

    bool readKeyword(std::string_view line, int number, bool obsolete)
    {
        std::string problem;
        if (line.starts_with('"')) {
            // After a previous-msgid comment a bare string has nothing to continue: the
            // continuation of such a comment must carry the mark itself and goes through
            // readPrevious.
            if (part_ == Part::None || part_ == Part::PreviousContext || part_ == Part::PreviousId ||
                part_ == Part::PreviousPlural)
                return fail(number, "a continued string has no keyword before it");
            if (obsolete != entry_.obsolete)
                return fail(number, "an entry is partly obsolete (#~) and partly not");
            const auto text = quoted(line, problem);
            if (!text)
                return fail(number, problem);
            // pluralStrs.back() exists here, because part_ becomes PluralStr only after a string
            // has been added.
            switch (part_) {
            case Part::Context: *entry_.context += *text; break;
            case Part::Id: entry_.id += *text; break;
            case Part::Str: entry_.str += *text; break;
            case Part::Plural: *entry_.pluralId += *text; break;
            case Part::PluralStr: entry_.pluralStrs.back() += *text; break;
            default: break;
            }
            return true;
        }
        const auto [keyword, value] = splitKeyword(line);
        const bool pluralStr = keyword.starts_with("msgstr[");
        if (keyword != "msgctxt" && keyword != "msgid" && keyword != "msgid_plural" &&
            keyword != "msgstr" && !pluralStr)
            return fail(number, "'" + std::string(keyword) + "' is not a keyword of a PO file");
        // Entries need no blank line between them: a msgctxt or msgid after a msgstr starts the
        // next one. This must come before begin, which would otherwise leave the new entry with
        // the old one's first line.
        if ((keyword == "msgctxt" || keyword == "msgid") && (part_ == Part::Str || part_ == Part::PluralStr))
            if (!finish(number))
                return false;
        begin(number);
        // True until the first of the entry's own keywords, which settles whether the entry is
        // obsolete; each later keyword and continued string has to agree with it.
        const bool afterComments = part_ == Part::None || part_ == Part::PreviousContext ||
                                   part_ == Part::PreviousId || part_ == Part::PreviousPlural;
        // Comments before an obsolete entry's keywords may or may not carry the mark.
        if (afterComments)
            entry_.obsolete = obsolete;
        else if (obsolete != entry_.obsolete)
            return fail(number, "an entry is partly obsolete (#~) and partly not");
        const auto text = quoted(value, problem);
        if (!text)
            return fail(number, problem);
        if (keyword == "msgctxt") {
            if (!afterComments)
                return fail(number, "msgctxt comes after the entry's msgid");
            entry_.context = *text;
            part_ = Part::Context;
        } else if (keyword == "msgid") {
            // A msgid may come first or right after the msgctxt. After another msgid it is an
            // error, as the entry before it never got its msgstr.
            if (!afterComments && part_ != Part::Context)
                return fail(number, "a second msgid in one entry");
            entry_.id = *text;
            idLine_ = number;
            part_ = Part::Id;
        } else if (keyword == "msgid_plural") {
            if (part_ != Part::Id)
                return fail(number, "msgid_plural does not follow a msgid");
            plural_ = true;
            entry_.pluralId = *text;
            part_ = Part::Plural;
        } else if (keyword == "msgstr") {
            // part_ is Plural or PluralStr when a msgid_plural was read, which is why the message
            // can tell a plural entry from a msgstr out of place.
            if (part_ != Part::Id)
                return fail(number, plural_ ? "a plural entry needs msgstr[0], not msgstr"
                                            : "msgstr does not follow a msgid");
            entry_.str = *text;
            entry_.msgstrLine = number;
            part_ = Part::Str;
        } else {
            if (!plural_)
                return fail(number, "msgstr[N] belongs to a plural entry, which has msgid_plural");
            // A msgstr[N] must follow the msgid_plural or another msgstr[N]. Strings are kept in
            // the order read, and writeEntry numbers them from 0 again.
            if (part_ != Part::Plural && part_ != Part::PluralStr)
                return fail(number, "msgstr[N] does not follow msgid_plural");
            entry_.pluralStrs.push_back(*text);
            part_ = Part::PluralStr;
        }
        return true;
    }

    // Ends the entry being read, at the line that starts the next one or after the last line.
    bool finish(int number)
    {
        if (!started())
            return true;
        // With only a msgctxt read, idLine_ is still 0, and the line where the entry broke off is
        // reported instead.
        if (part_ == Part::Context || part_ == Part::Id)
            return fail(idLine_ ? idLine_ : number, "the entry has no msgstr");
        if (part_ == Part::Plural)
            return fail(number, "the plural entry has no msgstr[0]");
        if (part_ != Part::Str && part_ != Part::PluralStr) {
            // Comments alone, at the end of the file: they belong to no entry.
            if (entry_.previousId || entry_.previousContext)
                return fail(entryLine_, "a previous-msgid comment belongs to no entry");
        } else if (plural_) {
            // Plural entries go to a list of their own, and the line each began on is noted in
            // skippedPlurals. They do not pass through the check for duplicates below.
            file_.skippedPlurals.push_back(entryLine_);
            file_.plurals.push_back(std::move(entry_));
        } else {
            // Only active entries must be unique; an obsolete one may repeat the msgid of another.
            // The key is made before entry_ is moved away, and a msgid without a context differs
            // from the same one with an empty context.
            if (!entry_.obsolete) {
                const auto key = std::make_pair(entry_.context, entry_.id);
                if (!seen_.emplace(key, idLine_).second)
                    return fail(idLine_, "the same msgid (and msgctxt) as the entry on line " +
                                             std::to_string(seen_[key]) + ", a duplicate message definition");
            }
            file_.entries.push_back(std::move(entry_));
        }
        // A fresh entry is needed after the move: plain members such as `obsolete` and `line` keep
        // their values when moved from and would pass to the next entry.
        entry_ = PoEntry{};
        entryLine_ = 0;
        idLine_ = 0;
        part_ = Part::None;
        plural_ = false;
        return true;
    }

    // Every text of the file in UTF-8: checked where the file is in UTF-8, converted where it is
    // in a code page the editor knows.
    bool decode()
    {
        // UTF-8 holds when there is no header, no Content-Type or no charset in it.
        std::string charset = "UTF-8";
        int headerLine = 1;
        if (const PoEntry* h = file_.header()) {
            headerLine = h->line;
            if (const auto type = file_.headerField("Content-Type")) {
                const auto at = type->find("charset=");
                if (at != type->npos) {
                    charset = type->substr(at + 8);
                    // The name ends at a blank or semicolon, so further parameters after the
                    // charset are not taken into it.
                    charset = charset.substr(0, charset.find_first_of(" ;"));
                }
            }
        }
        std::string upper;
        for (const char c : charset)
            upper += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        // CHARSET is the placeholder that gettext puts in a new template, so such a file is read
        // as UTF-8. ASCII is a subset of UTF-8 and needs no conversion.
        if (upper == "UTF-8" || upper == "UTF8" || upper == "CHARSET" || upper == "ASCII" ||
            upper == "US-ASCII") {
            // Whole lines are checked, comments included, and the index in lines_ gives the line
            // to report, counted from 1.
            for (std::size_t i = 0; i < lines_.size(); ++i)
                if (invalidUtf8At(lines_[i]))
                    return fail(static_cast<int>(i) + 1, "the line is not valid UTF-8, the file's charset");
            // An escape can make a byte that the line itself does not hold.
            for (const std::vector<PoEntry>* list : {&file_.entries, &file_.plurals})
                for (const PoEntry& e : *list) {
                    // Only the quoted strings need this second check, since escapes are resolved
                    // only in them: "\xC3" is plain ASCII in the file but gives a lone lead byte
                    // in the text. The line reported is the entry's first.
                    std::vector<const std::string*> texts{&e.id, &e.str};
                    for (const auto* text : {&e.context, &e.previousId, &e.previousContext,
                                             &e.previousPluralId, &e.pluralId})
                        if (*text)
                            texts.push_back(&**text);
                    for (const std::string& text : e.pluralStrs)
                        texts.push_back(&text);
                    for (const std::string* text : texts)
                        if (invalidUtf8At(*text))
                            return fail(e.line, "an escape in the entry makes a text that is not valid UTF-8");
                }
            return true;
        }
        const CodePage* page = nullptr;
        for (const std::string_view prefix : {"CP", "WINDOWS-"})
            if (upper.starts_with(prefix)) {
                int number = 0;
                const char* first = upper.data() + prefix.size();
                const char* last = upper.data() + upper.size();
                // The number must fill the rest of the name: "windows-1250" gives 1250, while
                // "cp1250x" leaves a character over and is refused below, as is a number
                // findCodePage has no table for.
                if (auto [end, ec] = std::from_chars(first, last, number); ec == std::errc() && end == last)
                    page = findCodePage(number);
            }
        if (upper == "ISO-8859-1" || upper == "LATIN1")
            page = nullptr;  // not a Windows code page; Windows-1252 differs in 0x80-0x9F
        if (!page)
            return fail(headerLine, "the charset " + charset +
                                        " is not one the editor reads; save the file as UTF-8");
        for (std::vector<PoEntry>* entries : {&file_.entries, &file_.plurals})
            for (PoEntry& e : *entries) {
                // The texts were cut out of the lines as bytes of the code page, which works
                // because quotes, backslashes and marks are ASCII there. Bytes made by escapes are
                // converted here like the others.
                for (auto* list : {&e.translatorComments, &e.extractedComments, &e.references, &e.flags,
                                   &e.pluralStrs})
                    for (std::string& text : *list)
                        text = toUtf8(text, *page);
                for (auto* text : {&e.previousContext, &e.previousId, &e.previousPluralId, &e.context, &e.pluralId})
                    if (*text)
                        **text = toUtf8(**text, *page);
                e.id = toUtf8(e.id, *page);
                e.str = toUtf8(e.str, *page);
            }
        // The texts are UTF-8 now, and so is the file the writer makes of them: the header says so,
        // or the written file would read back as UTF-8 bytes taken for letters of the code page.
        if (auto type = file_.headerField("Content-Type")) {
            // "charset=" is sure to be found: a charset other than UTF-8 can only have come from
            // this field. In "text/plain; charset=windows-1250" it stands at 12, so the 12
            // characters from 20 on are replaced.
            type->replace(type->find("charset=") + 8, charset.size(), "UTF-8");
            file_.setHeaderField("Content-Type", *type);
        }
        return true;
    }

    std::vector<std::string_view> lines_;
    PoFile file_;
    PoEntry entry_;
    int entryLine_ = 0;
    int idLine_ = 0;
    Part part_ = Part::None;
    bool plural_ = false;
    std::map<std::pair<std::optional<std::string>, std::string>, int> seen_;
    std::optional<Damage> damage_;
};

}  // namespace

PoReadResult readPoFile(std::string_view bytes)
{
    Reader reader;
    auto result = reader.read(bytes);
    if (auto* damage = std::get_if<Damage>(&result))
        return {std::nullopt, damage->line, std::move(damage->problem)};
    return {std::move(std::get<PoFile>(result)), 0, {}};
}

// --- writing ---

namespace {

// The escape of a byte, or empty for a byte written as it is.
std::string_view escapeOf(char c, char (&octal)[4])
{
    switch (c) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\v': return "\\v";
    case '\a': return "\\a";
    case '\\': return "\\\\";
    case '"': return "\\\"";
    default:
        // The cast matters where char is signed: bytes of UTF-8 from 0x80 on would be negative
        // there, count as below 0x20 and be escaped instead of written as they are.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            // Octal would run into a digit after it; three digits always end the escape.
            octal[0] = '\\';
            // Two, three and three bits from the top: 0x1B is 27, which gives the digits 0, 3 and
            // 3, written "\033". The view returned leads into the caller's buffer and holds until
            // the next call with it.
            octal[1] = static_cast<char>('0' + ((c >> 6) & 7));
            octal[2] = static_cast<char>('0' + ((c >> 3) & 7));
            octal[3] = static_cast<char>('0' + (c & 7));
            return {octal, 4};
        }
        return {};
    }
}

// Copies runs of plain bytes whole and puts an escape between them. One buffer serves all escapes,
// since each is appended before the next is made.
void appendEscaped(std::string& out, std::string_view text)
{
    char octal[4];
    std::size_t plain = 0;  // start of the run of bytes written as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = escapeOf(text[i], octal);
        if (escape.empty())
            continue;
        out.append(text.substr(plain, i - plain)).append(escape);
        plain = i + 1;
    }
    out.append(text.substr(plain));
}

// Columns the escaped form of a text takes: one a character, an escape as long as it is.
std::size_t escapedColumns(std::string_view text)
{
    char octal[4];
    std::size_t n = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
            continue;  // a continuation byte of a character already counted
        const std::string_view escape = escapeOf(c, octal);
        // The Polish word "ł" followed by a line break takes three columns: one for the letter,
        // whose second byte is skipped, and two for "\n".
        n += escape.empty() ? 1 : escape.size();
    }
    return n;
}

}  // namespace

// Gives the escaped text without the surrounding quotes. The sixteenth added to the reserve leaves
// room for some escapes; with more of them the string simply grows.
std::string poEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    appendEscaped(out, text);
    return out;
}

namespace {

// The widest line written, counting marks, keyword and quotes but not the line break. A single
// word or reference that is wider is left whole and runs past it.
constexpr std::size_t PageWidth = 79;

// Columns a piece of UTF-8 takes: one a character.
std::size_t columns(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// A string as gettext writes it: on the keyword's line when it fits there and holds no line break
// before its end; else an empty string there, then pieces on lines of their own, a piece ending
// after each line break, and a piece too wide for the page cut after blanks.
void writeString(std::string& out, std::string_view prefix, std::string_view keyword, std::string_view text)
{
    const std::size_t newline = text.find('\n');
    const bool oneLine = newline == text.npos || newline + 1 == text.size();
    // The three are the blank and the two quotes: after "msgid" the head is 8 columns, which
    // leaves 71 for the text, or 68 behind the "#~ " of an obsolete entry.
    const std::size_t head = columns(prefix) + keyword.size() + 3;
    // The first size test spares counting the columns of long texts. A character takes at most
    // four bytes in UTF-8, so a text beyond four bytes a column cannot fit anyway.
    if (oneLine && text.size() + head <= PageWidth * 4 && head + escapedColumns(text) <= PageWidth) {
        out.append(prefix).append(keyword).append(" \"");
        appendEscaped(out, text);
        out.append("\"\n");
        return;
    }
    out.append(prefix).append(keyword).append(" \"\"\n");
    // The two are the quotes, so a piece has 77 columns without a prefix and 73 behind "#~| ".
    const std::size_t room = PageWidth - columns(prefix) - 2;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == text.npos ? text.size() : end + 1;
        const std::string_view segment = text.substr(start, end - start);
        out.append(prefix).append("\"");
        std::size_t lineColumns = 0;
        std::size_t wordStart = 0;
        for (std::size_t i = 0; i < segment.size(); ++i) {
            // A word runs up to and including its blank, or to the end of the segment. Blanks thus
            // stay at the end of a piece, and the pieces joined again give the text unchanged.
            if (segment[i] != ' ' && i + 1 != segment.size())
                continue;
            const std::string_view word = segment.substr(wordStart, i + 1 - wordStart);
            const std::size_t wordColumns = escapedColumns(word);
            // Without the test for lineColumns, a word wider than the page at the start of a line
            // would leave an empty string before it.
            if (lineColumns > 0 && lineColumns + wordColumns > room) {
                out.append("\"\n").append(prefix).append("\"");
                lineColumns = 0;
            }
            appendEscaped(out, word);
            lineColumns += wordColumns;
            wordStart = i + 1;
        }
        out.append("\"\n");
        start = end;
    }
}

void writeComment(std::string& out, std::string_view mark, std::string_view text)
{
    out.append(mark);
    // An empty comment is written as its bare mark, without a blank at the line's end. The one
    // blank added to other comments is the one commentText takes off.
    if (!text.empty())
        out.append(" ").append(text);
    out += '\n';
}

void writeEntry(std::string& out, const PoEntry& e)
{
    for (const std::string& c : e.translatorComments)
        writeComment(out, "#", c);
    for (const std::string& c : e.extractedComments)
        writeComment(out, "#.", c);
    if (!e.references.empty()) {
        std::string line = "#:";
        for (const std::string& reference : e.references) {
            // A size above 2 means that the line holds a reference already, so one that is too
            // wide gets a line of its own and no bare "#:" is written.
            if (line.size() > 2 && columns(line) + 1 + columns(reference) > PageWidth) {
                out += line + '\n';
                line = "#:";
            }
            line += ' ' + reference;
        }
        out += line + '\n';
    }
    if (!e.flags.empty()) {
        out += "#,";
        for (std::size_t i = 0; i < e.flags.size(); ++i)
            out += (i ? ", " : " ") + e.flags[i];
        out += '\n';
    }
    // The order from here on is the one the Reader demands: previous strings, then msgctxt, msgid
    // and msgstr. Every line of an obsolete entry's strings carries the mark, since an entry
    // marked only in part would not be read back.
    const std::string_view prefix = e.obsolete ? "#~ " : "";
    const std::string previous = e.obsolete ? "#~| " : "#| ";
    if (e.previousContext)
        writeString(out, previous, "msgctxt", *e.previousContext);
    if (e.previousId)
        writeString(out, previous, "msgid", *e.previousId);
    if (e.previousPluralId)
        writeString(out, previous, "msgid_plural", *e.previousPluralId);
    if (e.context)
        writeString(out, prefix, "msgctxt", *e.context);
    writeString(out, prefix, "msgid", e.id);
    // An entry with a plural msgid has no plain msgstr, so its `str` is not written; its strings
    // follow numbered.
    if (!e.pluralId) {
        writeString(out, prefix, "msgstr", e.str);
        return;
    }
    writeString(out, prefix, "msgid_plural", *e.pluralId);
    for (std::size_t i = 0; i < e.pluralStrs.size(); ++i)
        writeString(out, prefix, "msgstr[" + std::to_string(i) + "]", e.pluralStrs[i]);
}

}  // namespace

// Writes the plural entries after all the others, wherever they stood in the file they were read
// from. Entries are parted by one blank line, with none before the first or after the last, and no
// entries give an empty string.
std::string writePoFile(const PoFile& file)
{
    std::string out;
    bool first = true;
    for (const std::vector<PoEntry>* entries : {&file.entries, &file.plurals})
        for (const PoEntry& e : *entries) {
            if (!first)
                out += '\n';
            first = false;
            writeEntry(out, e);
        }
    return out;
}

}  // namespace veltrin
