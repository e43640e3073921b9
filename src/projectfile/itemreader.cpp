// The item rules of the program's text files.
#include "projectfile/itemreader.h"

#include "platform/numbers.h"
#include "platform/textbytes.h"

namespace veltrin {

namespace {

// Takes items off the front of the bytes, with pos_ as the one state that moves. Both number reads
// go through readNumber, which gets its item from readText; readText ends a successful read in
// skipSeparator, so the next read starts on the following item.
bool isSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

void ItemReader::skipSeparator()
{
    if (atEnd())
        return;
    const char c = bytes_[pos_];
    if (c == ',' || c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        // CR LF is one line end: left unread, the LF would come back as an extra empty item.
        if (!atEnd() && bytes_[pos_] == '\n')
            ++pos_;
    }
}

std::optional<std::string> ItemReader::readText()
{
    while (!atEnd() && isBlank(bytes_[pos_]))
        ++pos_;
    // A comma as the last byte has no empty item after it: "5," gives one item, then no value.
    if (atEnd())
        return std::nullopt;

    if (bytes_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        const std::size_t close = bytes_.find('"', start);
        // pos_ stays on the opening quote, so reading again fails again.
        if (close == std::string_view::npos)
            return std::nullopt;
        std::string value(bytes_.substr(start, close - start));
        pos_ = close + 1;
        while (!atEnd() && !isSeparator(bytes_[pos_]))
            ++pos_;
        skipSeparator();
        return value;
    }

    const std::size_t start = pos_;
    while (!atEnd() && !isSeparator(bytes_[pos_]))
        ++pos_;
    std::size_t end = pos_;
    while (end > start && isBlank(bytes_[end - 1]))
        --end;
    skipSeparator();
    return std::string(bytes_.substr(start, end - start));
}

template <typename T>
std::optional<T> ItemReader::readNumber(std::optional<T> (*convert)(double))
{
    const auto item = readText();
    if (!item)
        return std::nullopt;
    if (item->empty())
        return T{0};
    // The item is already consumed here, so a number that fails is not read again.
    const auto number = parseNumber(*item);
    return number ? convert(*number) : std::nullopt;
}

std::optional<std::uint8_t> ItemReader::readByte() { return readNumber(&toByte); }
std::optional<std::int16_t> ItemReader::readInt16() { return readNumber(&toInt16); }

}  // namespace veltrin
