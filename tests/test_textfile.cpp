// The atomic writer and the whole-file reader.
#include <gtest/gtest.h>

#include "platform/filefaults.h"
#include "platform/textfile.h"
#include "support/filesizelimit.h"
#include "support/tempfolder.h"

using veltrin::readWholeFile;
using veltrin::writeWholeFile;
using veltrin::testing::FileSizeLimit;
using veltrin::testing::TempFolder;

TEST(TextFile, WritesExactBytesAndReadsThemBack)
{
    TempFolder dir;
    const std::string bytes("a\r\nb\0\x81\xff", 7);
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), bytes));
    EXPECT_EQ(readWholeFile(dir.file("f.txt")), bytes);
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "short"));
    EXPECT_EQ(dir.read("f.txt"), "short");
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(TextFile, FailedWriteKeepsEarlierFileWholeAndLeavesNoTemporary)
{
    TempFolder dir;
    const std::string earlier(100, 'e');
    dir.write("f.txt", earlier);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), std::string(10000, 'n')));
    }
    EXPECT_EQ(dir.read("f.txt"), earlier);
    EXPECT_EQ(dir.entryCount(), 1u);
    EXPECT_TRUE(writeWholeFile(dir.file("f.txt"), "again"));
    EXPECT_EQ(dir.read("f.txt"), "again");
}

TEST(TextFile, FailsOnMissingFolderAndOnFolders)
{
    TempFolder dir;
    EXPECT_FALSE(writeWholeFile(dir.file("missing/f.txt"), "x"));
    EXPECT_FALSE(writeWholeFile(dir.str() + "/", "x"));
    EXPECT_FALSE(writeWholeFile(dir.str(), "x"));
    EXPECT_FALSE(readWholeFile(dir.file("missing.txt")).has_value());
    EXPECT_FALSE(readWholeFile(dir.str()).has_value());
    EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(TextFile, EveryFailingStepOfTheWriterKeepsTheEarlierFile)
{
    using veltrin::filefaults::Operation;
    for (const Operation op : {Operation::Open, Operation::Write, Operation::Flush, Operation::Rename}) {
        TempFolder dir;
        dir.write("f.txt", "earlier");
        veltrin::filefaults::failNth(op, 1);
        EXPECT_FALSE(writeWholeFile(dir.file("f.txt"), "new")) << static_cast<int>(op);
        EXPECT_EQ(dir.read("f.txt"), "earlier");
        EXPECT_EQ(dir.entryCount(), 1u);
        EXPECT_TRUE(writeWholeFile(dir.file("f.txt"), "new"));
        EXPECT_EQ(dir.read("f.txt"), "new");
        veltrin::filefaults::reset();
    }
}

TEST(TextFile, FailingOpenOrReadGivesNoBytes)
{
    using veltrin::filefaults::Operation;
    TempFolder dir;
    dir.write("f.txt", "content");
    for (const Operation op : {Operation::Open, Operation::Read}) {
        veltrin::filefaults::failNth(op, 1);
        EXPECT_FALSE(readWholeFile(dir.file("f.txt")).has_value());
        EXPECT_EQ(readWholeFile(dir.file("f.txt")), "content");
    }
    veltrin::filefaults::reset();
}
