// The list operations of the briefing document, their limits and the cleared slots behind the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "document/briefingdocument.h"
#include "support/samples.h"

using veltrin::BriefingAction;
using veltrin::BriefingDocument;

namespace {

using veltrin::testing::withActions;

// Joins the texts up to and including LastAction, which is an index and not a count. With one
// letter per action, a string such as "ABD" shows both order and length, but an action with an
// empty text leaves no trace in it.
std::string texts(const BriefingDocument& d)
{
    std::string s;
    for (int i = 0; i <= d.LastAction; ++i)
        s += d.Actions[i].Text;
    return s;
}

// ASSERT_EQ ends only this helper at the first slot that differs; the calling test is marked
// failed but runs on. With LastAction at 255 the loop has nothing to check.
void expectClearedBehindEnd(const BriefingDocument& d)
{
    for (int i = d.LastAction + 1; i < BriefingDocument::Capacity; ++i)
        ASSERT_EQ(d.Actions[i], BriefingAction{}) << "slot " << i;
}

}  // namespace

TEST(BriefingDocument, StartsWithOneClearedActionSelected)
{
    BriefingDocument d;
    EXPECT_EQ(d.Actions.size(), 256u);
    EXPECT_EQ(d.LastAction, 0);
    EXPECT_EQ(d.CurAction, 0);
    EXPECT_EQ(d.Actions[0], BriefingAction{});
    EXPECT_TRUE(d.TerrainText.empty() && d.DescriptionText.empty() && d.VictoryText.empty() &&
                d.DefeatText.empty() && d.FileMode.empty());
    expectClearedBehindEnd(d);
}

struct OperationCase {
    const char* name;
    std::string before;
    int selected;
    bool (BriefingDocument::*operation)();
    bool done;
    std::string after;
    int selectedAfter;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// OperationCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }

class ListOperation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(ListOperation, ChangesListAndSelection)
{
    const OperationCase& c = GetParam();
    BriefingDocument d = withActions(c.before, c.selected);
    // The parentheses around d.*c.operation are needed because a call binds tighter than the .*
    // operator.
    EXPECT_EQ((d.*c.operation)(), c.done);
    EXPECT_EQ(texts(d), c.after);
    EXPECT_EQ(d.CurAction, c.selectedAfter);
    expectClearedBehindEnd(d);
}

// Deleting at 2 in "ABCD" selects the action before it, 1, while deleting at 0 keeps 0. Refused
// operations return false and change neither list nor selection. AddKeepsSelection still expects
// "AB" because the added action has no text; the growth of LastAction is checked in the next test.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListOperation,
    ::testing::Values(
        OperationCase{"DeleteThirdOfFour", "ABCD", 2, &BriefingDocument::DeleteAction, true, "ABD", 1},
        OperationCase{"DeleteFirst", "ABC", 0, &BriefingDocument::DeleteAction, true, "BC", 0},
        OperationCase{"DeleteLast", "ABC", 2, &BriefingDocument::DeleteAction, true, "AB", 1},
        OperationCase{"DeleteOnlyRefused", "A", 0, &BriefingDocument::DeleteAction, false, "A", 0},
        OperationCase{"BumpDownFirst", "ABC", 0, &BriefingDocument::BumpDown, true, "BAC", 1},
        OperationCase{"BumpDownLastRefused", "ABC", 2, &BriefingDocument::BumpDown, false, "ABC", 2},
        OperationCase{"BumpUpMiddle", "ABC", 1, &BriefingDocument::BumpUp, true, "BAC", 0},
        OperationCase{"BumpUpFirstRefused", "ABC", 0, &BriefingDocument::BumpUp, false, "ABC", 0},
        OperationCase{"AddKeepsSelection", "AB", 0, &BriefingDocument::AddAction, true, "AB", 0}),
    [](const auto& info) { return info.param.name; });

TEST(BriefingDocument, AddAppendsBlankLineAndStopsAtFullTable)
{
    BriefingDocument d = withActions("AB", 1);
    ASSERT_TRUE(d.AddAction());
    EXPECT_EQ(d.LastAction, 2);
    EXPECT_EQ(d.Actions[2], BriefingAction{});

    // Index 255 is the last of the 256 slots. Each one gets a text, so that a refused add that
    // cleared or shifted a slot would show against the copy.
    d.LastAction = 255;
    for (auto& a : d.Actions)
        a.Text = "x";
    const BriefingDocument full = d;
    EXPECT_FALSE(d.AddAction());
    EXPECT_EQ(d.LastAction, 255);
    EXPECT_EQ(d.Actions, full.Actions);
}

TEST(BriefingDocument, DeleteThenAddGivesBlankActionNotTheDeletedOne)
{
    BriefingDocument d = withActions("ABC", 2);
    // Values that differ from a cleared action, so a slot 2 reused with its old content would fail
    // the comparison.
    d.Actions[2].Flavor = veltrin::FlavorObjective;
    d.Actions[2].X = 77;
    d.DeleteAction();
    d.AddAction();
    EXPECT_EQ(d.Actions[2], BriefingAction{});
}

TEST(BriefingDocument, BumpMovesWholeRecords)
{
    BriefingDocument d = withActions("AB", 0);
    d.Actions[0] = {1, "cap", "A", 2, "cut", "snd", 2, -5, 10, 20};
    const BriefingAction moved = d.Actions[0];
    // The selection follows the record from 0 to 1, so BumpUp then acts on the same record and
    // brings it back to 0.
    d.BumpDown();
    EXPECT_EQ(d.Actions[1], moved);
    d.BumpUp();
    EXPECT_EQ(d.Actions[0], moved);
    EXPECT_EQ(texts(d), "AB");
}

TEST(BriefingDocument, NewBriefingClearsActionsAndKeepsMissionTexts)
{
    // Ten actions with the fifth selected, so both LastAction and CurAction have to move to reach
    // 0.
    BriefingDocument d = withActions("ABCDEFGHIJ", 4);
    d.TerrainText = "Desert";
    d.DescriptionText = "Dunes\r\nand wind";
    d.VictoryText = "Won";
    d.DefeatText = "Lost";
    d.NewBriefing();
    EXPECT_EQ(d.LastAction, 0);
    EXPECT_EQ(d.CurAction, 0);
    EXPECT_EQ(d.Actions[0], BriefingAction{});
    expectClearedBehindEnd(d);
    EXPECT_EQ(d.TerrainText, "Desert");
    EXPECT_EQ(d.DescriptionText, "Dunes\r\nand wind");
    EXPECT_EQ(d.VictoryText, "Won");
    EXPECT_EQ(d.DefeatText, "Lost");
}
