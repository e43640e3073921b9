// The history's steps on a document without the window: each undoes to the document before its
// command and redoes to the one after it, keystrokes join into one step, and long mixed runs come
// back whole.
#include <QUndoStack>
#include <gtest/gtest.h>

#include "support/casename.h"
#include "support/samples.h"

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "document/textsearch.h"
#include "ui/undocommands.h"

using namespace veltrin;

namespace {

using F = ActionField;

// Dialogue lines with the texts given, the action at `selected` selected, and a terrain text that
// typing can change.
BriefingDocument withActions(const std::string& texts, int selected)
{
    BriefingDocument d = veltrin::testing::withActions(texts, selected);
    d.TerrainText = "hills";
    return d;
}

// Runs a command on the document the way the window does, and returns its step (or none).
using Command = std::function<std::unique_ptr<QUndoCommand>(BriefingDocument&, ShowStep)>;

std::unique_ptr<QUndoCommand> add(BriefingDocument& d, ShowStep s)
{
    const auto cur = d.CurAction;
    return d.AddAction() ? addedStep(d, s, cur) : nullptr;
}

std::unique_ptr<QUndoCommand> del(BriefingDocument& d, ShowStep s)
{
    const auto at = d.CurAction;
    BriefingAction removed = d.current();
    return d.DeleteAction() ? deletedStep(d, s, at, std::move(removed)) : nullptr;
}

std::unique_ptr<QUndoCommand> bump(BriefingDocument& d, ShowStep s, bool up)
{
    const auto cur = d.CurAction;
    return (up ? d.BumpUp() : d.BumpDown()) ? bumpedStep(d, s, up, cur) : nullptr;
}

std::unique_ptr<QUndoCommand> newBriefing(BriefingDocument& d, ShowStep s)
{
    auto before = DocumentContent::takenFrom(d, false);
    d.NewBriefing();
    return replacedStep(d, s, "New", std::move(before));
}

std::unique_ptr<QUndoCommand> open(BriefingDocument& d, ShowStep s)
{
    BriefingDocument loaded = withActions("xy", 0);
    loaded.VictoryText = "won";
    auto before = DocumentContent::takenFrom(d, true);
    DocumentContent(DocumentContent::takenFrom(loaded, true)).swapWith(d);
    d.CurAction = 0;
    return replacedStep(d, s, "Open", std::move(before));
}

template <typename Change>
Command numbers(ActionField field, Change change)
{
    return [field, change](BriefingDocument& d, ShowStep s) {
        const auto before = ActionNumbers::of(d.current());
        change(d.current());
        return numbersStep(d, s, Field::of(d.CurAction, field), before, d.CurAction);
    };
}

// Types into a field of the selected action, or into a mission text.
Command typed(std::variant<ActionField, MissionText> which, std::string text)
{
    return [which, text](BriefingDocument& d, ShowStep s) {
        const Field field = std::holds_alternative<MissionText>(which)
                                ? Field::of(std::get<MissionText>(which))
                                : Field::of(d.CurAction, std::get<ActionField>(which));
        std::string& t = fieldText(d, field);
        const std::string before = t;
        t = text;
        return textStep(d, s, field, TextChange::between(before, t), d.CurAction);
    };
}

struct StepCase {
    const char* what;
    std::string actions;
    int selected;
    Command command;
    std::optional<Field> shown;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, UndoGivesTheDocumentBeforeAndRedoTheOneAfter)
{
    const StepCase& c = GetParam();
    BriefingDocument d = withActions(c.actions, c.selected);
    const BriefingDocument before = d;
    std::vector<ShownStep> shown;
    QUndoStack history;
    auto step = c.command(d, [&](const ShownStep& s) { shown.push_back(s); });
    ASSERT_NE(step, nullptr);
    const BriefingDocument after = d;
    ASSERT_NE(after, before);
    history.push(step.release());
    EXPECT_EQ(d, after) << "the push changes nothing more";
    EXPECT_TRUE(shown.empty());
    for (int round = 0; round < 2; ++round) {
        history.undo();
        EXPECT_EQ(d, before) << "undo, round " << round;
        history.redo();
        EXPECT_EQ(d, after) << "redo, round " << round;
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back().field, c.shown);
}

const auto objective = [](BriefingAction& a) { a.Flavor = FlavorObjective; };

INSTANTIATE_TEST_SUITE_P(
    OnTheDocument, Steps,
    ::testing::Values(
        StepCase{"Add", "abc", 1, add, std::nullopt},
        StepCase{"Delete in the middle", "abcd", 2, del, std::nullopt},
        StepCase{"Delete the first", "abc", 0, del, std::nullopt},
        StepCase{"Delete the last", "abc", 2, del, std::nullopt},
        StepCase{"Bump Up", "abc", 2, [](auto& d, auto s) { return bump(d, s, true); }, std::nullopt},
        StepCase{"Bump Down", "abc", 0, [](auto& d, auto s) { return bump(d, s, false); }, std::nullopt},
        StepCase{"New", "abcdefghij", 4, newBriefing, std::nullopt},
        StepCase{"Open", "abcdefghij", 7, open, std::nullopt},
        StepCase{"Kind", "abc", 1, numbers(F::Flavor, objective), Field::of(1, F::Flavor)},
        StepCase{"Colour", "abc", 1, numbers(F::Color, [](auto& a) { a.Color = ColorRed; }), Field::of(1, F::Color)},
        StepCase{"Slot", "ab", 1, numbers(F::Slot, [](auto& a) { a.Slot = 1; }), Field::of(1, F::Slot)},
        StepCase{"Timer", "ab", 0, numbers(F::Timer, [](auto& a) { a.Timer = 32000; }), Field::of(0, F::Timer)},
        StepCase{"Marker", "ab", 0, numbers(F::Position, [](auto& a) { a.X = 12; a.Y = 200; }), Field::of(0, F::Position)},
        StepCase{"Text of an action", "abc", 2, typed(F::Text, "c and more"), Field::of(2, F::Text)},
        StepCase{"Caption", "abc", 0, typed(F::Caption, "Bridge"), Field::of(0, F::Caption)},
        StepCase{"Mission text", "abc", 1, typed(MissionText::Terrain, "hills and woods"), Field::of(MissionText::Terrain)}),
    veltrin::testing::byWhat);

// Replace All keeps each text's change as its matches: undone, every text reads as before, with
// each match's own letters (a search that ignores case matched "FORD" and "ford" alike); redone,
// as after; and the cursor stands where it would after any change of the text.
struct ReplaceCase {
    const char* what;
    std::string pattern;
    std::string replacement;
    bool matchCase;
};

class ReplaceAllStep : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllStep, UndoAndRedoGiveEveryTextBackByteForByte)
{
    const ReplaceCase& c = GetParam();
    BriefingDocument d = veltrin::testing::withActions("abc", 1);
    d.Actions[0].Text = "Ford at dawn, FORD at noon, ford";
    d.Actions[1].Text = "fordford";
    d.Actions[2].Text = "no match here";
    d.TerrainText = "Ford";
    d.DefeatText = "The ford\r\nis lost. Ford";
    const BriefingDocument before = d;

    const std::vector<TextMatch> matches = findAll(d, c.pattern, {c.matchCase, false, false});
    ASSERT_FALSE(matches.empty());
    ReplaceAllResult replaced = replaceMatches(d, matches, c.replacement);
    const BriefingDocument after = d;
    std::vector<ShownStep> shown;
    const ShowStep show = [&](const ShownStep& s) { shown.push_back(s); };
    auto steps = replacedSteps(d, show, matches, replaced.texts, c.replacement, 1);
    ASSERT_EQ(steps.size(), replaced.texts.size());
    QUndoStack history;
    history.push(groupedStep("Replace", std::move(steps)).release());
    EXPECT_EQ(d, after) << "the push changes nothing more";
    for (int round = 0; round < 2; ++round) {
        history.undo();
        EXPECT_EQ(d, before) << "undo, round " << round;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().field, replaced.texts.front().field) << "the first text, shown last";
        history.redo();
        EXPECT_EQ(d, after) << "redo, round " << round;
        EXPECT_EQ(shown.back().field, replaced.texts.back().field);
    }
    history.undo();
    const TextChange first = TextChange::between(replaced.texts.front().before,
                                                 fieldText(after, replaced.texts.front().field));
    EXPECT_EQ(shown.back().cursor, first.at + first.removed.size());
}

INSTANTIATE_TEST_SUITE_P(
    OnTheDocument, ReplaceAllStep,
    ::testing::Values(ReplaceCase{"Longer", "ford", "river crossing", false},
                      ReplaceCase{"Shorter", "ford", "rv", false},
                      ReplaceCase{"Empty", "ford", "", false},
                      ReplaceCase{"Same length", "ford", "gate", false},
                      ReplaceCase{"Matching case", "Ford", "Bridge", true},
                      ReplaceCase{"A line break", "\r\n", " ", false}),
    veltrin::testing::byWhat);

// Typing key by key in one box is one step, a paste beside it another, and a step that typed
// and rubbed out the same letters leaves nothing to undo.
TEST(History, KeystrokesJoinAndAPasteStandsAlone)
{
    BriefingDocument d = withActions("ab", 1);
    QUndoStack history;
    const auto key = [&](const std::string& text, std::size_t cursor) {
        std::string& t = d.current().Text;
        const std::string before = t;
        t = text;
        if (auto s = textStep(d, {}, Field::of(1, F::Text), TextChange::between(before, t, cursor), 1))
            history.push(s.release());
    };
    key("bx", 2);
    key("bxy", 3);
    EXPECT_EQ(history.count(), 1);
    key("bxyPASTED", 9);
    EXPECT_EQ(history.count(), 2);
    key("bxyPASTEDz", 10);
    EXPECT_EQ(history.count(), 3) << "typing on after a paste is not part of the paste";
    history.undo();
    history.undo();
    EXPECT_EQ(d.current().Text, "bxy");
    history.undo();
    EXPECT_EQ(d.current().Text, "b");
    EXPECT_FALSE(history.canUndo());

    key("bq", 2);
    key("b", 1);
    EXPECT_EQ(history.count(), 0) << "nothing was changed";
    EXPECT_TRUE(history.isClean());
}

// Runs of keys typed into one text, each a text with the cursor after it: how many steps they
// make, and what each Undo gives back.
TEST(History, TypingOverASelectionIsOneStepWithTheKeysAfterIt)
{
    const struct {
        const char* what;
        std::string start;
        std::vector<std::pair<std::string, std::size_t>> keys;
        std::vector<std::string> undone;  // the text after each Undo, until none is left
    } cases[] = {
        {"typed over a selection", "Bridge", {{"F", 1}, {"Fo", 2}, {"For", 3}}, {"Bridge"}},
        {"over a selection from its first letter", "Bridge", {{"B", 1}, {"Ba", 2}, {"Ban", 3}}, {"Bridge"}},
        {"the selection taken out, then typing", "Bridge", {{"", 0}, {"x", 1}, {"xy", 2}}, {"Bridge"}},
        {"a selection typed over amid typing", "ab", {{"abc", 3}, {"aX", 2}, {"aXY", 3}}, {"abc", "ab"}},
        {"typing, then all of it cut", "ab", {{"abc", 3}, {"abcd", 4}, {"", 0}}, {"abcd", "ab"}},
        {"typing, then a paste over a selection", "ab", {{"abc", 3}, {"PASTED", 6}, {"PASTEDx", 7}},
         {"PASTED", "abc", "ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BriefingDocument d = withActions("ab", 1);
        d.current().Caption = c.start;
        QUndoStack history;
        for (const auto& [text, cursor] : c.keys) {
            std::string& t = d.current().Caption;
            const std::string before = t;
            t = text;
            if (auto step = textStep(d, {}, Field::of(1, F::Caption), TextChange::between(before, t, cursor), 1))
                history.push(step.release());
        }
        std::vector<std::string> undone;
        while (history.canUndo()) {
            history.undo();
            undone.push_back(d.current().Caption);
        }
        EXPECT_EQ(undone, c.undone);
    }
}

// A press on the map and its drag are one step; the next press is a step of its own.
TEST(History, APressAndItsDragAreOneStep)
{
    BriefingDocument d = withActions("a", 0);
    d.current().Flavor = FlavorObjective;
    const BriefingDocument start = d;
    QUndoStack history;
    const auto place = [&](int gesture, std::uint8_t x, std::uint8_t y) {
        const auto before = ActionNumbers::of(d.current());
        d.current().X = x;
        d.current().Y = y;
        if (auto s = numbersStep(d, {}, Field::of(0, F::Position), before, 0, gesture))
            history.push(s.release());
    };
    place(1, 10, 10);
    place(1, 11, 12);
    place(1, 30, 40);
    const BriefingDocument dragged = d;
    place(2, 100, 100);
    EXPECT_EQ(history.count(), 2);
    history.undo();
    EXPECT_EQ(d, dragged);
    history.undo();
    EXPECT_EQ(d, start);
}

// A long mixed run of commands, each step undone in turn, gives back every document on the way,
// and redone gives them again: the steps agree with each other, not only one by one.
TEST(History, ALongMixedRunComesBackWhole)
{
    BriefingDocument d = withActions("abcde", 2);
    std::mt19937 random(12);
    QUndoStack history;
    std::vector<BriefingDocument> before, after;
    for (int i = 0; i < 400; ++i) {
        // Between commands the user selects another action now and then.
        if (random() % 4 == 0)
            d.CurAction = static_cast<std::uint8_t>(random() % (d.LastAction + 1));
        const BriefingDocument was = d;
        std::unique_ptr<QUndoCommand> step;
        const auto pick = random() % 9;
        if (pick == 0)
            step = add(d, {});
        else if (pick == 1)
            step = del(d, {});
        else if (pick == 2 || pick == 3)
            step = bump(d, {}, pick == 2);
        else if (pick == 4 && random() % 8 == 0)
            step = random() % 2 ? newBriefing(d, {}) : open(d, {});
        else if (pick == 5)
            step = numbers(F::Color, [&](auto& a) { a.Color = random() % 3; })(d, {});
        else if (pick == 6)
            step = numbers(F::Position, [&](auto& a) { a.X = random() % 256; })(d, {});
        else
            step = pick == 7 ? typed(F::Text, std::to_string(random() % 1000))(d, {})
                             : typed(MissionText::Description, std::to_string(random() % 1000))(d, {});
        if (!step)
            continue;
        const int steps = history.count();
        history.push(step.release());
        if (history.count() > steps) {
            before.push_back(was);
            after.push_back(d);
        } else if (history.count() == steps) {
            after.back() = d;  // joined the step before
        } else {
            before.pop_back();  // joined it and undid it
            after.pop_back();
        }
    }
    ASSERT_EQ(history.count(), static_cast<int>(before.size()));
    ASSERT_GT(history.count(), 300);
    for (std::size_t i = before.size(); i > 0; --i) {
        history.undo();
        ASSERT_EQ(d, before[i - 1]) << "after undoing step " << i;
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        history.redo();
        ASSERT_EQ(d, after[i]) << "after redoing step " << i + 1;
    }
}

}  // namespace
