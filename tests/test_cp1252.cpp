// The Windows-1252 table in the core: the code points of the high range and the UTF-8 the
// command line prints.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1252.h"

using namespace veltrin;

TEST(Cp1252, BytesBecomeUtf8)
{
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"", ""},
        {"Plain text\r\n", "Plain text\r\n"},
        {"\x7F", "\x7F"},
        {"\x80", "\xE2\x82\xAC"},                         // euro sign, three bytes
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x83", "\xC6\x92"},                             // f with hook, two bytes
        {"\x9F", "\xC5\xB8"},                             // Y with diaeresis
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned keep their value
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},    // Latin-1 above the high range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8);
    }
}

TEST(Cp1252, EveryByteComesBackFromItsCodePoint)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(cp1252ByteOf(codePointOfCp1252(byte)), static_cast<char>(byte)) << b;
    }
}

TEST(Cp1252, CodePointsOutsideThePageHaveNoByte)
{
    for (const char32_t u : {0x100u, 0x2713u, 0xFFFDu, 0x1F600u, 0x20ADu})
        EXPECT_FALSE(cp1252ByteOf(u).has_value()) << static_cast<unsigned>(u);
}
