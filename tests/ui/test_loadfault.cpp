// Opening a project through the File menu on a failing file system, with the window showing an
// earlier one: the document and every control of the window stay exactly as they were.
#include "platform/filefaults.h"
#include "support/filechooser.h"
#include "support/largebriefing.h"
#include "support/messages.h"
#include "support/samples.h"
#include "support/shownstate.h"

using namespace veltrin;
using namespace veltrin::testing;
using veltrin::filefaults::Operation;

namespace {

class LoadFault : public ChooserTest {
protected:
    void TearDown() override { filefaults::reset(); }
};

// Larger than one read, so that a failure of the second read leaves half a file in hand; in
// short lines, which the description box lays out quickly.
BriefingDocument largerProject()
{
    BriefingDocument d;
    d.Actions[0] = waitAction(30);
    d.DescriptionText = textLines(200'000, 'd');
    return d;
}

}  // namespace

TEST_F(LoadFault, AFailedReadLeavesTheDocumentAndTheWindowAsTheyWere)
{
    writeProject("earlier.brf", threeKindBriefing());
    writeProject("other.brf", largerProject());
    openFile("earlier.brf");
    ASSERT_TRUE(platform.boxes.empty());
    selectEntry(1);
    ASSERT_EQ(doc().CurAction, 1);

    const BriefingDocument before = doc();
    const QStringList shown = shownState(window);
    ASSERT_TRUE(shown.join('\n').contains("Objective (Bridge, east, 120, 45)"));

    const struct {
        Operation operation;
        int n;
    } faults[] = {{Operation::Open, 1}, {Operation::Read, 1}, {Operation::Read, 2}};
    for (const auto& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.operation) * 10 + f.n);
        platform.boxes.clear();
        filefaults::failNth(f.operation, f.n);
        openFile("other.brf");
        filefaults::reset();
        EXPECT_EQ(chooser(), nullptr);
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::OpeningFailed});
        EXPECT_EQ(platform.boxes[0].title, std::nullopt);
        EXPECT_TRUE(doc() == before);
        EXPECT_EQ(shownState(window), shown);
    }

    // The file itself was never at fault.
    platform.boxes.clear();
    openFile("other.brf");
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(doc().DescriptionText, largerProject().DescriptionText);
    EXPECT_EQ(entries(), QStringList{"Wait (30 seconds)"});
}
