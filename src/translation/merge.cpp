// The merge of a translation with its template.
#include "translation/merge.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "translation/codepages.h"

namespace veltrin {

std::optional<double> similarity(std::string_view a, std::string_view b, double atLeast)
{
    const long n = static_cast<long>(a.size());
    const long m = static_cast<long>(b.size());
    if (n + m == 0)
        return 1.0;
    // The fewest insertions and deletions (Myers), given up beyond the most the bound allows.
    const long maxEdits = static_cast<long>((1.0 - atLeast) * static_cast<double>(n + m) + 1e-9);
    if (std::abs(n - m) > maxEdits)
        return std::nullopt;
    std::vector<long> furthest(static_cast<std::size_t>(2 * maxEdits + 3), 0);
    const long offset = maxEdits + 1;
    for (long d = 0; d <= maxEdits; ++d) {
        for (long k = -d; k <= d; k += 2) {
            long x;
            if (k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1]))
                x = furthest[offset + k + 1];
            else
                x = furthest[offset + k - 1] + 1;
            long y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            furthest[offset + k] = x;
            if (x >= n && y >= m) {
                const double ratio = static_cast<double>(n + m - d) / static_cast<double>(n + m);
                if (ratio < atLeast)
                    return std::nullopt;
                return ratio;
            }
        }
    }
    return std::nullopt;
}

namespace {

constexpr double FuzzyThreshold = 0.6;
// Candidates for a fuzzy match are the entries that share the most runs of three characters with
// the text; only the best few are compared in full, as gettext does.
constexpr std::size_t FuzzyCandidates = 10;
constexpr std::size_t ShortText = 3;
// A translation made for the same role is a slightly better proposal.
constexpr double SameRole = 0.00001;

// Each run of three code points packed in one number (21 bits each), sorted, each once.
using Trigrams = std::vector<std::uint64_t>;

Trigrams sortedTrigrams(std::string_view text)
{
    const std::u32string points = decodeUtf8(text);
    Trigrams trigrams;
    if (points.size() >= 3) {
        trigrams.reserve(points.size() - 2);
        for (std::size_t i = 0; i + 3 <= points.size(); ++i)
            trigrams.push_back((std::uint64_t{points[i]} << 42) | (std::uint64_t{points[i + 1]} << 21) |
                               points[i + 2]);
    }
    std::sort(trigrams.begin(), trigrams.end());
    trigrams.erase(std::unique(trigrams.begin(), trigrams.end()), trigrams.end());
    trigrams.shrink_to_fit();
    return trigrams;
}

std::size_t commonCount(const Trigrams& a, const Trigrams& b)
{
    std::size_t count = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else {
            ++count;
            ++i;
            ++j;
        }
    }
    return count;
}

std::size_t codePoints(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Two texts can be alike enough only when neither is much longer than the other.
bool lengthsAllow(std::size_t a, std::size_t b)
{
    return 2.0 * static_cast<double>(std::min(a, b)) >= FuzzyThreshold * static_cast<double>(a + b);
}

class FuzzyIndex {
public:
    explicit FuzzyIndex(const std::vector<const PoEntry*>& entries) : entries_(entries) {}

    // The index of the best match, or no value.
    std::optional<std::size_t> search(const PoEntry& wanted)
    {
        std::vector<std::size_t> candidates;
        if (codePoints(wanted.id) <= ShortText) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                candidates.push_back(i);
        } else {
            const Trigrams trigrams = sortedTrigrams(wanted.id);
            std::vector<std::pair<std::size_t, std::size_t>> counted;  // count, index
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                if (!lengthsAllow(wanted.id.size(), entries_[i]->id.size()))
                    continue;
                if (const std::size_t c = commonCount(trigrams, trigramsOf(entries_[i]->id)); c >= 2)
                    counted.emplace_back(c, i);
            }
            std::stable_sort(counted.begin(), counted.end(),
                             [](const auto& x, const auto& y) { return x.first > y.first; });
            if (counted.size() > FuzzyCandidates)
                counted.resize(FuzzyCandidates);
            for (const auto& [count, i] : counted)
                candidates.push_back(i);
        }
        std::optional<std::size_t> best;
        double bestWeight = FuzzyThreshold;
        for (const std::size_t i : candidates) {
            const PoEntry& e = *entries_[i];
            // The most alike candidates come first, so that the bound soon cuts the others short.
            const auto ratio = similarity(wanted.id, e.id, best ? bestWeight - SameRole : FuzzyThreshold);
            if (!ratio)
                continue;
            const double weight = *ratio + (!e.context || e.context == wanted.context ? SameRole : 0);
            // Between equals the earlier entry wins.
            if (!best || weight > bestWeight || (weight == bestWeight && i < *best)) {
                best = i;
                bestWeight = weight;
            }
        }
        return best;
    }

private:
    // Made when first asked for, once for each text: the same words in several roles share them,
    // and an update of unchanged texts makes none.
    const Trigrams& trigramsOf(const std::string& id)
    {
        auto [at, added] = trigrams_.try_emplace(id);
        if (added)
            at->second = sortedTrigrams(id);
        return at->second;
    }

    const std::vector<const PoEntry*>& entries_;
    std::unordered_map<std::string_view, Trigrams> trigrams_;
};

// An entry no longer used, kept for its translation: the template's comments for it are gone.
PoEntry obsoleteOf(const PoEntry& entry)
{
    PoEntry gone = entry;
    gone.obsolete = true;
    gone.extractedComments.clear();
    gone.references.clear();
    return gone;
}

}  // namespace

PoFile mergeTranslation(const PoFile& translation, const PoFile& pot)
{
    PoFile merged;
    if (const PoEntry* h = translation.header())
        merged.entries.push_back(*h);
    else if (const PoEntry* h = pot.header())
        merged.entries.push_back(*h);

    // The translation's messages by msgctxt and msgid, the active one before an obsolete one.
    std::map<std::pair<std::optional<std::string>, std::string>, std::size_t> exact;
    std::vector<const PoEntry*> translated;
    std::vector<std::size_t> translatedAt;
    for (std::size_t i = 0; i < translation.entries.size(); ++i) {
        const PoEntry& e = translation.entries[i];
        if (e.isHeader())
            continue;
        auto [at, added] = exact.try_emplace({e.context, e.id}, i);
        if (!added && translation.entries[at->second].obsolete && !e.obsolete)
            at->second = i;
        if (!e.str.empty()) {
            translated.push_back(&e);
            translatedAt.push_back(i);
        }
    }
    std::vector<bool> used(translation.entries.size(), false);
    FuzzyIndex fuzzy(translated);

    for (const PoEntry& wanted : pot.entries) {
        if (wanted.isHeader())
            continue;
        PoEntry entry;
        entry.context = wanted.context;
        entry.id = wanted.id;
        entry.extractedComments = wanted.extractedComments;
        entry.references = wanted.references;
        if (const auto at = exact.find({wanted.context, wanted.id}); at != exact.end()) {
            const PoEntry& old = translation.entries[at->second];
            used[at->second] = true;
            entry.translatorComments = old.translatorComments;
            entry.flags = old.flags;
            // A previous msgid goes with the fuzzy mark: one left behind when the mark was cleared
            // by hand tells of a text the translation is no longer made for.
            if (old.fuzzy()) {
                entry.previousContext = old.previousContext;
                entry.previousId = old.previousId;
            }
            entry.str = old.str;
        } else if (const auto best = fuzzy.search(wanted)) {
            const PoEntry& old = *translated[*best];
            used[translatedAt[*best]] = true;
            entry.translatorComments = old.translatorComments;
            entry.flags = old.flags;
            entry.setFuzzy(true);
            // A translation already fuzzy was made for the text of its previous msgid, or for one
            // no longer known when it has none; only a confirmed one was made for its own msgid.
            if (old.fuzzy()) {
                entry.previousContext = old.previousContext;
                entry.previousId = old.previousId;
            } else {
                entry.previousContext = old.context;
                entry.previousId = old.id;
            }
            entry.str = old.str;
        } else {
            entry.flags = wanted.flags;
        }
        merged.entries.push_back(std::move(entry));
    }

    for (std::size_t i = 0; i < translation.entries.size(); ++i) {
        const PoEntry& old = translation.entries[i];
        if (old.isHeader() || used[i] || (old.str.empty() && !old.obsolete))
            continue;
        if (!old.obsolete && exact.at({old.context, old.id}) != i)
            continue;
        merged.entries.push_back(obsoleteOf(old));
    }
    // No template holds a plural message, so a translated one becomes obsolete, as do those kept
    // before, and an untranslated one goes.
    for (const PoEntry& plural : translation.plurals) {
        if (!plural.obsolete && (plural.pluralStrs.empty() || plural.pluralStrs.front().empty()))
            continue;
        merged.plurals.push_back(obsoleteOf(plural));
    }
    return merged;
}

}  // namespace veltrin
