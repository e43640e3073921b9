// What file names have in common on every system: comparing them as Windows does.
#include "platform/filenames.h"

#include "platform/unicode.h"

namespace veltrin {

namespace {

bool sameLettersIgnoringCase(std::u32string_view left, std::u32string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (capitalOf(left[i]) != capitalOf(right[i]))
            return false;
    return true;
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    return a == b || sameLettersIgnoringCase(charactersOfFileName(a), charactersOfFileName(b));
}

std::optional<std::string> entryIgnoringCase(const std::vector<std::string>& names, std::string_view name)
{
    // How near an entry comes: spelt as given byte for byte, letter for letter, or in another case.
    enum Nearness { Bytes, Letters, Case, None };
    const std::u32string wanted = charactersOfFileName(name);
    const std::string* best = nullptr;
    Nearness bestNearness = None;
    for (const std::string& entry : names) {
        Nearness nearness = Bytes;
        if (entry != name) {
            const std::u32string letters = charactersOfFileName(entry);
            nearness = letters == wanted                          ? Letters
                       : sameLettersIgnoringCase(letters, wanted) ? Case
                                                                  : None;
        }
        if (nearness < bestNearness || (nearness == bestNearness && nearness != None && entry < *best)) {
            best = &entry;
            bestNearness = nearness;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

}  // namespace veltrin
