// Number conversions shared by the item reader, the timer box, the check and the recording script.
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/textbytes.h"

namespace veltrin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts exactly: [sign] digits [. digits] | [sign] . digits, then [e|E [sign] digits].
// from_chars alone would also take "inf", "nan" and hexadecimal forms, which are no numbers here.
bool isPlainNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

// For a plain number (see isPlainNumber) whose digits are not all zero: the power of ten n with
// 10^(n-1) <= |value| < 10^n. The digits and the exponent decide it together ("1000e-2" is 10,
// "0.001e5" is 100); an exponent of any length saturates instead of wrapping.
long long decimalOrder(std::string_view s)
{
    constexpr long long Saturated = 1'000'000'000'000LL;
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    long long order = 0;
    bool significant = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        significant = significant || s[i] != '0';
        if (significant)
            ++order;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]) && !significant; ++i) {
            if (s[i] == '0')
                --order;
            else
                significant = true;
        }
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    if (i < s.size()) {  // the exponent
        ++i;
        const bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-')
            ++i;
        long long exponent = 0;
        for (; i < s.size(); ++i)
            exponent = std::min(Saturated, exponent * 10 + (s[i] - '0'));
        order += negative ? -exponent : exponent;
    }
    return order;
}

template <typename T>
std::optional<T> roundInto(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(rounded);
}

}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (!isPlainNumber(text))
        return std::nullopt;
    // from_chars takes no leading plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the sign and size still decide every range check.
        if (decimalOrder(text) <= 0)
            return 0.0;
        return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> toInt16(double value) { return roundInto<std::int16_t>(value); }
std::optional<std::uint8_t> toByte(double value) { return roundInto<std::uint8_t>(value); }

std::string decimal(long long value) { return std::to_string(value); }

std::string oneDecimal(double value)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace veltrin
