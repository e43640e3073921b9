// The one place that turns text into numbers and numbers into text, for the item reader, the
// timer box and the seconds that the check and the recording script write: decimal notation with
// optional sign, fraction and exponent, rounding half to even.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrin {

// Optional blanks, an optional sign, digits with an optional fraction, an optional exponent, then
// nothing but blanks. Anything else, or no digit at all, gives no number.
std::optional<double> parseNumber(std::string_view text);

// Nearest whole number, an exact half to the even neighbour; no value when it does not fit.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::uint8_t> toByte(double value);

// Plain decimal: no blanks, no leading zeros, a minus sign only for negative values.
std::string decimal(long long value);

// Fixed notation with one decimal and a point, rounded as printf rounds, whatever the C library's
// locale (the window runs in the user's, which may write a comma): "5.3".
std::string oneDecimal(double value);

}  // namespace veltrin
