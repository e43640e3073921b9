// The fields of the briefing and the edits the history keeps of it, on the document alone: each
// field names its own string, an action put back lands in its place, and a document's content
// taken out and swapped back in leaves every slot behind the last action cleared.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "document/edits.h"
#include "document/field.h"
#include "support/casename.h"
#include "support/samples.h"

using namespace veltrin;
using veltrin::testing::withActions;

namespace {

void expectClearedBehindEnd(const BriefingDocument& d)
{
    for (int i = d.LastAction + 1; i < BriefingDocument::Capacity; ++i)
        ASSERT_EQ(d.Actions[i], BriefingAction{}) << "slot " << i;
}

std::string texts(const BriefingDocument& d)
{
    std::string s;
    for (int i = 0; i <= d.LastAction; ++i)
        s += d.Actions[i].Text;
    return s;
}

// A document whose every string is different, so that a field naming another's string shows.
BriefingDocument everyStringDifferent()
{
    BriefingDocument d = withActions("ab", 0);
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        d.Actions[i] = {FlavorDialogue, "caption " + n, "text " + n, 0, "cut " + n, "sound " + n, 0, 0, 0, 0};
    }
    d.TerrainText = "terrain";
    d.DescriptionText = "description";
    d.VictoryText = "victory";
    d.DefeatText = "defeat";
    return d;
}

struct FieldCase {
    const char* what;
    Field field;
    const char* names;  // the string the field names in everyStringDifferent()
    bool holdsText;
};

class FieldText : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldText, NamesItsOwnString)
{
    const FieldCase& c = GetParam();
    BriefingDocument d = everyStringDifferent();
    EXPECT_EQ(c.field.holdsText(), c.holdsText);
    if (!c.holdsText)
        return;
    EXPECT_EQ(fieldText(std::as_const(d), c.field), c.names);
    // The string named is the document's own: a change through it is there, and nothing else is.
    fieldText(d, c.field) = "changed";
    EXPECT_EQ(fieldText(std::as_const(d), c.field), "changed");
    EXPECT_NE(d, everyStringDifferent());
    fieldText(d, c.field) = c.names;
    EXPECT_EQ(d, everyStringDifferent());
}

using F = ActionField;
using M = MissionText;

INSTANTIATE_TEST_SUITE_P(
    EveryField, FieldText,
    ::testing::Values(FieldCase{"caption", Field::of(1, F::Caption), "caption 1", true},
                      FieldCase{"text", Field::of(0, F::Text), "text 0", true},
                      FieldCase{"cut", Field::of(1, F::Cut), "cut 1", true},
                      FieldCase{"sound", Field::of(0, F::Sound), "sound 0", true},
                      FieldCase{"terrain", Field::of(M::Terrain), "terrain", true},
                      FieldCase{"description", Field::of(M::Description), "description", true},
                      FieldCase{"victory", Field::of(M::Victory), "victory", true},
                      FieldCase{"defeat", Field::of(M::Defeat), "defeat", true},
                      FieldCase{"kind", Field::of(0, F::Flavor), "", false},
                      FieldCase{"slot", Field::of(0, F::Slot), "", false},
                      FieldCase{"colour", Field::of(0, F::Color), "", false},
                      FieldCase{"timer", Field::of(0, F::Timer), "", false},
                      FieldCase{"marker", Field::of(0, F::Position), "", false}),
    veltrin::testing::byWhat);

TEST(Field, AMissionTextIsTheSameFieldWhateverActionIsSelected)
{
    EXPECT_EQ(Field::of(M::Victory), Field::of(M::Victory));
    EXPECT_NE(Field::of(M::Victory), Field::of(M::Defeat));
    EXPECT_NE(Field::of(0, F::Text), Field::of(1, F::Text));
    EXPECT_NE(Field::of(0, F::Text), Field::of(0, F::Caption));
}

struct InsertCase {
    const char* what;
    std::string before;
    std::uint8_t at;
    std::string after;
};

class InsertAction : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertAction, PutsTheActionInItsPlaceAndMovesTheRestOn)
{
    const InsertCase& c = GetParam();
    BriefingDocument d = withActions(c.before, 0);
    BriefingAction x;
    x.Text = "X";
    insertAction(d, c.at, x);
    EXPECT_EQ(texts(d), c.after);
    EXPECT_EQ(d.LastAction, c.after.size() - 1);
    expectClearedBehindEnd(d);
}

INSTANTIATE_TEST_SUITE_P(Places, InsertAction,
                         ::testing::Values(InsertCase{"first", "abc", 0, "Xabc"},
                                           InsertCase{"middle", "abc", 1, "aXbc"},
                                           InsertCase{"last", "abc", 3, "abcX"},
                                           InsertCase{"beside one", "a", 1, "aX"}),
                         veltrin::testing::byWhat);

TEST(InsertAction, FillsTheLastSlot)
{
    BriefingDocument d = withActions(std::string(BriefingDocument::Capacity - 1, 'a'), 0);
    BriefingAction x;
    x.Text = "X";
    insertAction(d, 0, x);
    EXPECT_EQ(d.LastAction, BriefingDocument::Capacity - 1);
    EXPECT_EQ(d.Actions[0].Text, "X");
    EXPECT_EQ(d.Actions[BriefingDocument::Capacity - 1].Text, "a");
}

// Taken out, a document keeps its mission texts unless they are asked for; swapped back, each
// side gets the other's whole, with the selection, and the slots behind the end stay cleared.
TEST(DocumentContent, SwapsBothWaysAndLeavesTheSlotsBehindTheEndCleared)
{
    for (const bool withTexts : {false, true}) {
        SCOPED_TRACE(withTexts);
        BriefingDocument long_ = withActions("abcdefgh", 6);
        long_.VictoryText = "won";
        BriefingDocument short_ = withActions("xy", 1);
        short_.VictoryText = "other";
        const BriefingDocument shortBefore = short_;

        DocumentContent held = DocumentContent::takenFrom(long_, withTexts);
        EXPECT_EQ(held.actions.size(), 8u);
        EXPECT_EQ(held.curAction, 6);
        EXPECT_EQ(held.texts.has_value(), withTexts);
        EXPECT_EQ(long_.VictoryText, withTexts ? "" : "won");
        for (const BriefingAction& slot : long_.Actions)
            ASSERT_EQ(slot, BriefingAction{});

        // The long content goes into the short document; the short one's is held now.
        held.swapWith(short_);
        EXPECT_EQ(texts(short_), "abcdefgh");
        EXPECT_EQ(short_.CurAction, 6);
        EXPECT_EQ(short_.VictoryText, withTexts ? "won" : "other");
        expectClearedBehindEnd(short_);
        held.swapWith(short_);
        EXPECT_EQ(short_, shortBefore);
        expectClearedBehindEnd(short_);
    }
}

TEST(ActionNumbers, SwapLeavesTheTextsAlone)
{
    BriefingDocument d = withActions("a", 0);
    BriefingAction& a = d.Actions[0];
    a.Caption = "Bridge";
    a.Cut = "PARKER_1.CUT";
    const BriefingAction before = a;
    ActionNumbers other{FlavorObjective, 2, ColorRed, 300, 12, 200};
    other.swapWith(a);
    EXPECT_EQ(ActionNumbers::of(a), (ActionNumbers{FlavorObjective, 2, ColorRed, 300, 12, 200}));
    EXPECT_EQ(other, ActionNumbers::of(before));
    EXPECT_EQ(a.Text, "a");
    EXPECT_EQ(a.Caption, "Bridge");
    EXPECT_EQ(a.Cut, "PARKER_1.CUT");
    other.swapWith(a);
    EXPECT_EQ(a, before);
}

}  // namespace
