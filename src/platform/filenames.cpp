// What file names have in common on every system: comparing them as Windows does.
#include "platform/filenames.h"

#include "platform/unicode.h"

namespace veltrin {

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    const std::u32string left = charactersOfFileName(a);
    const std::u32string right = charactersOfFileName(b);
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (capitalOf(left[i]) != capitalOf(right[i]))
            return false;
    return true;
}

}  // namespace veltrin
