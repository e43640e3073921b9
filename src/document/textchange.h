// One edit of a text as the history keeps it: the place, the bytes taken out and the bytes put in,
// so that a step of typing costs the few bytes typed, not the whole text of its box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltrin {

struct TextChange {
    std::size_t at = 0;
    std::string removed;   // what stood at `at` before
    std::string inserted;  // what stands at `at` after

    // The smallest change that turns before into after. Where the place is ambiguous (a letter
    // typed into a run of the same letter), cursorAfter, the cursor's byte place in after, decides:
    // the change ends there when it can.
    static TextChange between(std::string_view before, std::string_view after,
                              std::optional<std::size_t> cursorAfter = std::nullopt);

    // first, then second made on its result (which is afterSecond once second is made), as one
    // change from before first to afterSecond.
    static TextChange combined(const TextChange& first, const TextChange& second,
                               std::string_view afterSecond);

    void apply(std::string& text) const { text.replace(at, removed.size(), inserted); }
    void revert(std::string& text) const { text.replace(at, inserted.size(), removed); }

    bool empty() const { return removed.empty() && inserted.empty(); }
    // A key's worth: one character in or out (a line break is two bytes).
    bool isKeystroke() const { return removed.size() + inserted.size() <= 2; }
    // next goes on where this change ends in the text after it: typing on, Backspace or Delete.
    bool continuedBy(const TextChange& next) const;
};

}  // namespace veltrin
