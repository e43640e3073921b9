// Find and replace over the document's fields, on their Windows-1252 bytes.
#include "document/textsearch.h"

#include <algorithm>
#include <array>
#include <functional>

namespace veltrin {

namespace {

// Windows-1252's letters, which beyond ASCII are Latin-1's (0xC0-0xFF but for the signs 0xD7 and
// 0xF7) and, in 0x80-0x9F, S, OE and Z with caron or ligature, f with hook and Y with diaeresis;
// and the lower-case letter of each upper-case one.
struct ByteTables {
    std::array<bool, 256> word{};
    std::array<unsigned char, 256> lower{};

    ByteTables()
    {
        for (int b = 0; b < 256; ++b) {
            lower[b] = static_cast<unsigned char>(b);
            word[b] = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
                      b == '_' || (b >= 0xC0 && b != 0xD7 && b != 0xF7);
        }
        for (int b = 'A'; b <= 'Z'; ++b)
            lower[b] = static_cast<unsigned char>(b - 'A' + 'a');
        for (int b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7)
                lower[b] = static_cast<unsigned char>(b + 0x20);
        const std::pair<unsigned char, unsigned char> pairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
        for (const auto& [upper, small] : pairs) {
            lower[upper] = small;
            word[upper] = word[small] = true;
        }
        // f with hook, and the feminine and masculine ordinals and micro, letters without a pair.
        for (const int b : {0x83, 0xAA, 0xB5, 0xBA})
            word[b] = true;
    }
};

const ByteTables& tables()
{
    static const ByteTables t;
    return t;
}

struct FoldedHash {
    std::size_t operator()(char c) const { return foldedByte(static_cast<unsigned char>(c)); }
};
struct FoldedEqual {
    bool operator()(char a, char b) const
    {
        return foldedByte(static_cast<unsigned char>(a)) == foldedByte(static_cast<unsigned char>(b));
    }
};

bool wholeWordAt(std::string_view text, std::size_t at, std::size_t length)
{
    const bool startsWord = at == 0 || !isWordByte(static_cast<unsigned char>(text[at - 1]));
    const bool endsWord = at + length == text.size() || !isWordByte(static_cast<unsigned char>(text[at + length]));
    return startsWord && endsWord;
}

// The places of the matches in one text, in order, not overlapping.
template <typename Searcher>
void matchesIn(std::string_view text, std::size_t length, const Searcher& searcher,
               const SearchOptions& options, const std::function<void(std::size_t)>& found)
{
    auto from = text.begin();
    while (from != text.end()) {
        const auto [first, last] = searcher(from, text.end());
        if (first == text.end())
            break;
        const auto at = static_cast<std::size_t>(first - text.begin());
        if (options.wholeWords && !wholeWordAt(text, at, length)) {
            from = first + 1;
            continue;
        }
        found(at);
        from = last;
    }
}

// The fields a search visits, in order, each with what it does on a text.
template <typename Document, typename Visit>
void visitFields(Document& d, const SearchOptions& options, Visit visit)
{
    for (int k = 0; k <= d.LastAction; ++k) {
        const BriefingAction& a = d.Actions[static_cast<std::size_t>(k)];
        if (a.Flavor == FlavorDialogue) {
            visit(Field::of(k, ActionField::Text));
            if (options.names) {
                visit(Field::of(k, ActionField::Cut));
                visit(Field::of(k, ActionField::Sound));
            }
        } else if (a.Flavor == FlavorObjective) {
            visit(Field::of(k, ActionField::Caption));
            visit(Field::of(k, ActionField::Text));
        }
    }
    for (const MissionText t : {MissionText::Terrain, MissionText::Description, MissionText::Victory,
                                MissionText::Defeat})
        visit(Field::of(t));
}

template <typename Found>
void search(const BriefingDocument& d, std::string_view pattern, const SearchOptions& options,
            Found found)
{
    if (pattern.empty())
        return;
    const auto each = [&](const auto& searcher) {
        visitFields(d, options, [&](const Field& field) {
            matchesIn(fieldText(d, field), pattern.size(), searcher, options,
                      [&](std::size_t at) { found(field, at); });
        });
    };
    if (options.matchCase)
        each(std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
    else
        each(std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end(), FoldedHash{}, FoldedEqual{}));
}

}  // namespace

bool isWordByte(unsigned char byte) { return tables().word[byte]; }
unsigned char foldedByte(unsigned char byte) { return tables().lower[byte]; }

SearchPlace searchPlaceOf(const Field& field, std::size_t at)
{
    // A dialogue's cut and sound follow its text; an objective's caption comes before its text.
    if (field.isMissionText())
        return {BriefingDocument::Capacity, static_cast<int>(field.text), at};
    const int order = field.field == ActionField::Caption ? 0
                      : field.field == ActionField::Text  ? 1
                      : field.field == ActionField::Cut   ? 2
                                                          : 3;
    return {field.action, order, at};
}

std::vector<TextMatch> findAll(const BriefingDocument& document, std::string_view pattern,
                               const SearchOptions& options)
{
    std::vector<TextMatch> matches;
    search(document, pattern, options, [&](const Field& field, std::size_t at) {
        matches.push_back({field, at, pattern.size()});
    });
    return matches;
}

ReplaceAllResult replaceAll(BriefingDocument& document, std::string_view pattern,
                            std::string_view replacement, const SearchOptions& options)
{
    // The matches are found on the texts as they are, then each text is built anew once, so that a
    // replacement that holds the pattern is not matched again.
    return replaceMatches(document, findAll(document, pattern, options), replacement);
}

ReplaceAllResult replaceMatches(BriefingDocument& document, const std::vector<TextMatch>& matches,
                                std::string_view replacement)
{
    ReplaceAllResult result;
    result.count = matches.size();
    for (auto first = matches.begin(); first != matches.end();) {
        const auto last = std::find_if(first, matches.end(),
                                       [&](const TextMatch& m) { return !(m.field == first->field); });
        std::string& text = fieldText(document, first->field);
        std::string changed;
        changed.reserve(text.size() + static_cast<std::size_t>(last - first) * replacement.size());
        std::size_t from = 0;
        for (auto m = first; m != last; ++m) {
            changed.append(text, from, m->at - from);
            changed += replacement;
            from = m->at + m->length;
        }
        changed.append(text, from);
        result.texts.push_back({first->field, std::move(text)});
        text = std::move(changed);
        first = last;
    }
    return result;
}

}  // namespace veltrin
