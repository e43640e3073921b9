// Text to number and rounding, as the item reader and the timer box use them.
#include <gtest/gtest.h>

#include <optional>

#include "platform/numbers.h"

using veltrin::parseNumber;

TEST(Numbers, ParsesDecimalNotationOnly)
{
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
    EXPECT_GT(*parseNumber("1e999"), 32000.0);
    EXPECT_LT(*parseNumber("-1e999"), 0.0);
    EXPECT_EQ(*parseNumber("1e-999"), 0.0);
}

TEST(Numbers, RoundsHalfToEvenAndChecksRange)
{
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
        EXPECT_EQ(i ? std::optional<int>(*i) : std::nullopt, c.int16) << c.value;
        EXPECT_EQ(b ? std::optional<int>(*b) : std::nullopt, c.byte) << c.value;
    }
}
