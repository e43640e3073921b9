// libFuzzer target for the number conversions of the timer box and the item reader: text from
// anywhere never crashes them, every number they accept is the one the C library reads from the
// same text, and the whole-number conversions round half to even and refuse what does not fit.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/numbers.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// What a whole-number conversion must give: the nearest whole number, halves to even, when it
// lies in [low, high]; otherwise nothing.
template <typename T>
void checkWhole(std::optional<T> converted, double value, double low, double high)
{
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(value) || rounded < low || rounded > high) {
        require(!converted);
        return;
    }
    require(converted && static_cast<double>(*converted) == rounded);
    require(std::fabs(rounded - value) <= 0.5);
    if (std::fabs(rounded - value) == 0.5)
        require(std::fmod(rounded, 2.0) == 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto number = veltrin::parseNumber(text);
    if (!number)
        return 0;

    // The accepted forms are a subset of what strtod reads (which also takes hexadecimal, "inf"
    // and "nan", and stops at a NUL byte); on them both must agree, the whole text consumed.
    require(text.find('\0') == std::string::npos);
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    std::string_view rest(end);
    require(rest.find_first_not_of(" \t") == std::string_view::npos);
    if (std::fabs(expected) >= DBL_MIN || expected == 0.0) {
        require(*number == expected || (std::isinf(*number) && std::isinf(expected) &&
                                        std::signbit(*number) == std::signbit(expected)));
    } else {
        // A number below the smallest normal double: both are zero for every conversion.
        require(std::fabs(*number) < DBL_MIN);
    }

    checkWhole(veltrin::toInt16(*number), *number, INT16_MIN, INT16_MAX);
    checkWhole(veltrin::toByte(*number), *number, 0, UINT8_MAX);

    // What the timer box shows of a stored value reads back to that value.
    if (const auto whole = veltrin::toInt16(*number)) {
        const auto again = veltrin::parseNumber(veltrin::decimal(*whole));
        require(again && *again == *whole);
    }
    return 0;
}
