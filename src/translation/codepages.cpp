// Conversions between the code pages and UTF-8, and the code page of each language.
#include "translation/codepages.h"

#include <algorithm>

namespace veltrin {

// Converts text between single-byte code pages and UTF-8, with Unicode code points as the meeting
// point. Bytes below 0x80 are ASCII in every page; the upper half is looked up in the page's
// table, by index one way and by search the other. UTF-8 input is taken apart by sequenceAt, which
// the check, the decoder and fromUtf8 share, so they agree on what is well formed. A character the
// target page lacks becomes '?' and is noted for the caller, if a list was passed.
std::optional<char> CodePage::byteOf(char32_t codePoint) const
{
    if (codePoint < 0x80)
        return static_cast<char>(codePoint);
    const auto at = std::find(upper.begin(), upper.end(), codePoint);
    if (at == upper.end())
        return std::nullopt;
    // The position in upper is the byte's distance from 0x80: in Windows-1252 the euro sign U+20AC
    // comes first, so it gives 0x80 + 0.
    return static_cast<char>(0x80 + (at - upper.begin()));
}

const CodePage* findCodePage(int number)
{
    for (const CodePage& page : CodePageTables)
        if (page.number == number)
            return &page;
    return nullptr;
}

const CodePage& sourceCodePage()
{
    // Looked up once, at the first call. The result is dereferenced unchecked, so CodePageTables
    // must keep its entry for 1252.
    static const CodePage& page = *findCodePage(1252);
    return page;
}

int codePageForLanguage(std::string_view language)
{
    // A language's code is the same in any letter case ("PL", "sr-latn").
    std::string lower(language);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // Serbian and Bosnian in the Latin script share the Central European code page.
    if (lower.find("@latin") != lower.npos || lower.find("_latn") != lower.npos || lower.find("-latn") != lower.npos)
        return 1250;
    // Region, script and encoding are cut off: "pl_PL.UTF-8" gives "pl" and so 1250. The script
    // test has to come before this, since "sr-Latn" would end as "sr" and get the Cyrillic page
    // 1251. "pt_BR" gives "pt", which is not listed and falls through to 1252.
    const std::string_view base = std::string_view(lower).substr(0, lower.find_first_of("_-@."));
    static constexpr struct {
        std::string_view code;
        int page;
    } Languages[] = {
        {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"ro", 1250}, {"hr", 1250},
        {"sl", 1250}, {"bs", 1250}, {"sq", 1250},
        {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"sr", 1251}, {"be", 1251}, {"mk", 1251},
        {"el", 1253},
        {"tr", 1254}, {"az", 1254},
        {"he", 1255},
        {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
        {"et", 1257}, {"lv", 1257}, {"lt", 1257},
        {"vi", 1258},
        {"th", 874},
    };
    for (const auto& [code, page] : Languages)
        if (code == base)
            return page;
    return 1252;
}

// Writes the shortest form for the value: U+00E9 takes two bytes, C3 A9, and U+20AC three, E2 82
// AC. The value is not checked, so surrogates and values above U+10FFFF are for the caller to keep
// out.
void appendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string toUtf8(std::string_view bytes, const CodePage& page)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes)
        appendUtf8(out, page.codePointOf(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The length of the well-formed sequence at `at`, or 0 when it is not one.
std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // C0 and C1 are left out as leads because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below the minimum of
    // 0x800, and F4 90 80 80 to 0x110000, beyond the last code point. codePoint has been
    // overwritten by then, so callers must go by the returned length.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void noteOutside(OutsideCharacters* outside, char32_t codePoint)
{
    // Each character is noted once, in the order of first appearance.
    if (outside && std::find(outside->begin(), outside->end(), codePoint) == outside->end())
        outside->push_back(codePoint);
}

}  // namespace

std::optional<std::size_t> invalidUtf8At(std::string_view text)
{
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceAt(text, at, codePoint);
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

std::u32string decodeUtf8(std::string_view utf8)
{
    std::u32string out;
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = sequenceAt(utf8, at, codePoint);
        // Invalid input is the caller's fault; a replacement keeps the walk going.
        out += length ? codePoint : U'\uFFFD';
        // A bad sequence is passed one byte at a time, so a valid character right after it is
        // still found, and the walk always moves on.
        at += length ? length : 1;
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, const CodePage& page, OutsideCharacters* outside)
{
    std::string out;
    out.reserve(utf8.size());
    char32_t codePoint = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++at;
            continue;
        }
        const std::size_t length = sequenceAt(utf8, at, codePoint);
        if (length == 0) {
            // Replaces whatever the failed decoding left in codePoint, so that a half-read value
            // is neither looked up nor noted.
            codePoint = U'\uFFFD';
            ++at;
        } else {
            at += length;
        }
        if (const auto byte = page.byteOf(codePoint)) {
            out += *byte;
        } else {
            out += '?';
            noteOutside(outside, codePoint);
        }
    }
    return out;
}

std::string recode(std::string_view bytes, const CodePage& from, const CodePage& to,
                   OutsideCharacters* outside)
{
    // With the same page on both sides the bytes are copied without a look-up, so none can turn
    // into '?'.
    if (from.number == to.number)
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const char32_t codePoint = from.codePointOf(byte);
        if (const auto other = to.byteOf(codePoint)) {
            out += *other;
        } else {
            out += '?';
            noteOutside(outside, codePoint);
        }
    }
    return out;
}

std::string codePointName(char32_t codePoint)
{
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string digits;
    // Digits are put in front from the lowest up, until the value is used up and there are at
    // least four: 0x41 gives "U+0041", 0x1F600 gives "U+1F600" and 0 gives "U+0000".
    for (char32_t rest = codePoint; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), Hex[rest & 15]);
    return "U+" + digits;
}

}  // namespace veltrin
