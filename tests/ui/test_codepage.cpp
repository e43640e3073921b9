// Windows-1252 at the widget boundary: every byte survives, line breaks become CR LF.
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "ui/codepage.h"

using namespace veltrin;

TEST(CodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
}

TEST(CodePage, MapsTheHighRangeAndReplacesWhatItCannotHold)
{
    EXPECT_EQ(fromCp1252("\x80\x93\x94\xe9"), QString::fromUtf8("€“”é"));
    EXPECT_EQ(toCp1252(QString::fromUtf8("€é✓😀x")), "\x80\xe9??x");
}

TEST(CodePage, LineBreaksAreCrLfInTheDocument)
{
    EXPECT_EQ(textForWidget("a\r\nb"), QString("a\nb"));
    EXPECT_EQ(textFromWidget(QString("a\nb\n")), "a\r\nb\r\n");
}

// The command line's UTF-8 and the window's text are the same characters.
TEST(CodePage, TheCoresUtf8IsQtsUtf8OfTheSameText)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QByteArray qt = fromCp1252(all).toUtf8();
    EXPECT_EQ(cp1252ToUtf8(all), std::string(qt.constData(), static_cast<std::size_t>(qt.size())));
}
