// Straight double quotes to typographic ones.
#include "projectfile/typographicquotes.h"

namespace veltrin {

// Replaces each straight quote in place, byte for byte, choosing its direction from the character
// before it alone.
bool opensQuote(char32_t before)
{
    switch (before) {
    case ' ': case '\t': case '\r': case '\n': case '(': case '[': case '{':
        return true;
    default:
        return false;
    }
}

std::string withTypographicQuotes(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"') {
            // The byte before may itself be a replaced quote: in "" at the start, the second
            // follows 0x93 and closes.
            const bool opens = i == 0 || opensQuote(static_cast<unsigned char>(out[i - 1]));
            out[i] = opens ? '\x93' : '\x94';
        }
    }
    return out;
}

}  // namespace veltrin
