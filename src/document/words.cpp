// Splitting a text into the words the spell checker is asked about.
#include "document/words.h"

namespace veltrin {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

}  // namespace

bool isLetter(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
        return true;
    if (c < 0xAA)
        return false;
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    if (c >= 0xC0 && c <= 0x24F)  // Latin-1's letters and Latin Extended-A and -B
        return c != 0xD7 && c != 0xF7;
    return (c >= 0x300 && c <= 0x36F)     // combining marks
           || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387)  // Greek
           || (c >= 0x400 && c <= 0x52F)  // Cyrillic
           || (c >= 0x1E00 && c <= 0x1EFF);  // Latin Extended Additional
}

std::vector<WordPlace> wordsOf(std::u32string_view text)
{
    std::vector<WordPlace> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (!isLetter(c) && !isDigit(c) && c != U'_') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool name = false;
        while (i < text.size()) {
            const char32_t d = text[i];
            if (isDigit(d) || d == U'_')
                name = true;
            else if (isApostrophe(d) && i + 1 < text.size() && i > start && isLetter(text[i - 1]) &&
                     isLetter(text[i + 1]))
                ;  // inside the word
            else if (!isLetter(d))
                break;
            ++i;
        }
        if (!name)
            words.push_back({start, i - start});
    }
    return words;
}

}  // namespace veltrin

