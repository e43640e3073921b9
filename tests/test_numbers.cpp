// Text to number and rounding, as the item reader and the timer box use them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/numbers.h"

using veltrin::parseNumber;

TEST(Numbers, ParsesDecimalNotationOnly)
{
    // An empty `{}` stands for refused text, which is not the same as 0. Blanks around a number
    // are allowed, but the rest must be used up whole, so `12a` and `1 2` are refused rather than
    // read as 12 and 1.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},        {"05", 5.0},      {"  42  ", 42.0},  {"-3", -3.0},    {"+7", 7.0},
        {"12.5", 12.5},    {".5", 0.5},      {"5.", 5.0},       {"1e3", 1000.0}, {"2E-1", 0.2},
        {"\t9", 9.0},      {"", {}},         {" ", {}},         {"-", {}},       {"+", {}},
        {".", {}},         {"abc", {}},      {"12a", {}},       {"1 2", {}},     {"1e", {}},
        {"0x10", {}},      {"inf", {}},      {"nan", {}},       {"--1", {}},     {"1,5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, HugeExponentsStillCompareBySignAndSize)
{
    // Too large an exponent still has to give a value, or a range check that follows could not
    // tell too large from not a number.
    EXPECT_GT(*parseNumber("1e999"), 32000.0);
    EXPECT_LT(*parseNumber("-1e999"), 0.0);
    EXPECT_EQ(*parseNumber("1e-999"), 0.0);
}

// Numbers beyond a double's range are told large or small by their digits and exponent together:
// many digits outweigh a negative exponent, and many leading zeros a positive one.
TEST(Numbers, BeyondTheRangeOfADoubleTheWholeNumberDecidesItsSize)
{
    // 400 zeros go well past a double's range on both sides. `1` with the zeros and `e-80` is
    // still 1e320, too large, while `0.` with the zeros and `1e5` is 1e-396, which becomes 0.
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        bool huge;
        bool negative;
    } cases[] = {
        {"1" + zeros + "e-0", true, false},     // found by fuzz_numbers
        {"1" + zeros + "e-5", true, false},
        {"-1" + zeros + "e-80", true, true},
        {"1" + zeros + ".5", true, false},
        {"0." + zeros + "1", false, false},
        {"0." + zeros + "1e5", false, false},
        {"-." + zeros + "1", false, true},
        {"0." + zeros + "1e800", true, false},
        {"0.001e99999999999999999999", true, false},
        {"1e-99999999999999999999", false, false},
    };
    for (const auto& c : cases) {
        const auto value = parseNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 12);
        // The sign is compared for huge values only, because -0.0 and 0.0 are equal.
        if (c.huge)
            EXPECT_EQ(*value, c.negative ? -HUGE_VAL : HUGE_VAL) << c.text.substr(0, 12);
        else
            EXPECT_EQ(*value, 0.0) << c.text.substr(0, 12);
    }
}

TEST(Numbers, RoundsHalfToEvenAndChecksRange)
{
    // The range is checked after rounding: 255.5 becomes 256 and no longer fits a byte, while -0.5
    // becomes 0 and does.
    const struct {
        double value;
        std::optional<int> int16;
        std::optional<int> byte;
    } cases[] = {
        {12.5, 12, 12},   {13.5, 14, 14},   {-0.5, 0, 0},      {0.4999, 0, 0},  {254.5, 254, 254},
        {255.5, 256, {}}, {-1, -1, {}},     {32767, 32767, {}}, {32767.5, {}, {}},
        {-32768, -32768, {}}, {-32768.6, {}, {}}, {1e300, {}, {}},
    };
    for (const auto& c : cases) {
        const auto i = veltrin::toInt16(c.value);
        const auto b = veltrin::toByte(c.value);
        // Widened to `int` so that one table type serves both conversions.
        EXPECT_EQ(i ? std::optional<int>(*i) : std::nullopt, c.int16) << c.value;
        EXPECT_EQ(b ? std::optional<int>(*b) : std::nullopt, c.byte) << c.value;
    }
}

TEST(Numbers, OneDecimalRoundsTheBinaryValueAndWritesAPoint)
{
    // 5.25 is exact in binary, a true tie, and goes to the even 5.2. 5.35 is stored slightly below
    // its decimal value and gives 5.3, while 0.05 is stored slightly above and gives 0.1.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},   {5.25, "5.2"},  {5.35, "5.3"},       {0.05, "0.1"},    {2.95, "3.0"},
        {-1.25, "-1.2"}, {0.04, "0.0"}, {1234.56, "1234.6"}, {99.96, "100.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(veltrin::oneDecimal(c.value), c.text) << c.value;
}
