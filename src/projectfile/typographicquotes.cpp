// Straight double quotes to typographic ones.
#include "projectfile/typographicquotes.h"

namespace veltrin {

namespace {

bool opensQuote(char before)
{
    switch (before) {
    case ' ': case '\t': case '\r': case '\n': case '(': case '[': case '{':
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string withTypographicQuotes(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"')
            out[i] = (i == 0 || opensQuote(out[i - 1])) ? '\x93' : '\x94';
    }
    return out;
}

}  // namespace veltrin
