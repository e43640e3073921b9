// Finding, applying and joining text changes.
#include "document/textchange.h"

#include <algorithm>

namespace veltrin {

namespace {

std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

std::size_t commonSuffix(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    return static_cast<std::size_t>(ia - a.rbegin());
}

// Drops what removed and inserted share at their ends, so that a joined change stays as small as
// the edit it stands for (typing a letter and rubbing it out again leaves nothing).
void trim(TextChange& c)
{
    const std::size_t suffix = commonSuffix(c.removed, c.inserted);
    c.removed.resize(c.removed.size() - suffix);
    c.inserted.resize(c.inserted.size() - suffix);
    const std::size_t prefix = commonPrefix(c.removed, c.inserted);
    c.removed.erase(0, prefix);
    c.inserted.erase(0, prefix);
    c.at += prefix;
}

}  // namespace

TextChange TextChange::between(std::string_view before, std::string_view after,
                               std::optional<std::size_t> cursorAfter)
{
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    std::size_t suffix = 0;
    if (cursorAfter && *cursorAfter <= after.size()) {
        // The common end may reach no further than the cursor, and the start takes what is left.
        suffix = std::min({commonSuffix(before, after), after.size() - *cursorAfter, shorter});
        prefix = std::min(commonPrefix(before, after), shorter - suffix);
    } else {
        prefix = commonPrefix(before, after);
        suffix = std::min(commonSuffix(before, after), shorter - prefix);
    }
    TextChange c;
    c.at = prefix;
    c.removed = before.substr(prefix, before.size() - prefix - suffix);
    c.inserted = after.substr(prefix, after.size() - prefix - suffix);
    return c;
}

TextChange TextChange::combined(const TextChange& first, const TextChange& second,
                                std::string_view afterSecond)
{
    // In the text between the two changes, first covers [first.at, first end) and second
    // [second.at, second end); the joined change covers both and whatever lies between them.
    const std::size_t firstEnd = first.at + first.inserted.size();
    const std::size_t secondEnd = second.at + second.removed.size();
    const std::size_t from = std::min(first.at, second.at);
    const std::size_t to = std::max(firstEnd, secondEnd);
    const std::size_t grown = second.inserted.size();
    const std::size_t shrunk = second.removed.size();

    // That stretch of the middle text, rebuilt from the final text by taking second back.
    std::string middle(afterSecond.substr(from, second.at - from));
    middle += second.removed;
    middle += afterSecond.substr(second.at + grown, to - secondEnd);

    TextChange c;
    c.at = from;
    c.inserted = afterSecond.substr(from, to + grown - shrunk - from);
    c.removed = std::move(middle);
    c.removed.replace(first.at - from, first.inserted.size(), first.removed);
    trim(c);
    return c;
}

bool TextChange::continuedBy(const TextChange& next) const
{
    const std::size_t end = at + inserted.size();
    return next.at == end || next.at + next.removed.size() == end;
}

}  // namespace veltrin
