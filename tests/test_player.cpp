// The preview's player without a window: the scene at a step, and the moves of the preview's
// keys, clock, timeline and the main list's selection, on a small briefing of three moments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/player.h"
#include "support/samples.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

const SoundFolders NoFolders{{}};

// Action 0: a line of 30 characters (2 s); action 1: an objective; action 2: WAIT 3; action 3:
// a line of 45 characters (3 s); action 4: a second objective.
//   step  0 SELECTSLOT  1 SHOWFACE  2 TALKFACE  3 TEXT  4 WAIT  at 0 s, holds 2 s
//   step  5 OBJECTIVE   6 SHOWOBJ                          at 2 s
//   step  7 WAIT 3                                         at 2 s, holds 3 s
//   step  8 SELECTSLOT  9 SHOWFACE 10 TALKFACE 11 TEXT 12 WAIT  at 5 s, holds 3 s
//   step 13 OBJECTIVE  14 SHOWOBJ (objective 1)            at 8 s
BriefingPreview threeMoments()
{
    return previewBriefing(
        documentOf({dialogueAction("PARKER_1.CUT", std::string(30, 'p'), 0, ""),
                    objectiveAction("Bridge", 10, 20, ColorGreen, "Take the bridge."),
                    waitAction(3),
                    dialogueAction("THOMAS_1.CUT", std::string(45, 't'), 1, ""),
                    objectiveAction("Bridge", 10, 20, ColorRed, "Hold the bridge.")}),
        NoFolders);
}

TEST(PreviewPlayer, TheBriefingItPlays)
{
    const BriefingPreview p = threeMoments();
    ASSERT_EQ(p.steps.size(), 15u);
    EXPECT_EQ(p.steps[4].kind, StepKind::WaitForLine);
    EXPECT_EQ(p.steps[7].start, 2000);
    EXPECT_EQ(p.steps[12].start, 5000);
    EXPECT_EQ(p.total, 8000);
}

TEST(PreviewPlayer, TheSceneIsWhatTheStepsShowedUpToThere)
{
    const BriefingPreview p = threeMoments();
    const PreviewScene none = sceneAt(p, -1);
    EXPECT_EQ(none.text, nullptr);
    EXPECT_EQ(none.speaker, -1);
    EXPECT_TRUE(none.objectives.empty());
    EXPECT_EQ(none.newest, -1);

    const PreviewScene first = sceneAt(p, 4);
    EXPECT_EQ(first.faces[0].cut, "PARKER_1.CUT");
    EXPECT_EQ(first.speaker, 0);
    ASSERT_NE(first.text, nullptr);
    EXPECT_EQ(first.text->text, std::string(30, 'p'));
    EXPECT_TRUE(first.objectives.empty());

    const PreviewScene second = sceneAt(p, 12);
    EXPECT_EQ(second.faces[0].cut, "PARKER_1.CUT") << "a face stays until another takes its slot";
    EXPECT_EQ(second.faces[1].cut, "THOMAS_1.CUT");
    EXPECT_EQ(second.speaker, 1);
    EXPECT_EQ(second.text->text, std::string(45, 't'));
    ASSERT_EQ(second.objectives.size(), 1u);
    EXPECT_EQ(second.objectives[0]->text, "Take the bridge.");
    EXPECT_EQ(second.newest, 0);

    const PreviewScene last = sceneAt(p, 99);
    ASSERT_EQ(last.objectives.size(), 2u);
    EXPECT_EQ(last.objectives[1]->text, "Hold the bridge.");
    EXPECT_EQ(last.newest, 1);

    // Shown again, an objective keeps its place with what it shows now, and is the newest.
    const BriefingPreview again = previewFiles(
        "OBJECTIVE 0 1 1 MUI_Brief_Blip_ObjectiveGreen.mdl 0 0\r\nSHOWOBJ 0\r\n"
        "OBJECTIVE 1 2 2 MUI_Brief_Blip_ObjectiveGreen.mdl 1 1\r\nSHOWOBJ 1\r\n"
        "OBJECTIVE 0 3 3 MUI_Brief_Blip_ObjectiveRed.mdl 0 0\r\nSHOWOBJ 0\r\n",
        "0\tFirst\r\n1\tSecond\r\n", NoFolders);
    const PreviewScene shownAgain = sceneAt(again, 5);
    ASSERT_EQ(shownAgain.objectives.size(), 2u);
    EXPECT_EQ(shownAgain.objectives[0]->color, ColorRed);
    EXPECT_EQ(shownAgain.objectives[0]->x, 3);
    EXPECT_EQ(shownAgain.objectives[1]->text, "Second");
    EXPECT_EQ(shownAgain.newest, 0);
}

// Each row: the moves made from the start, then where the player stands.
struct MoveCase {
    const char* name;
    std::vector<std::string> moves;  // "forward", "back", "restart", "advance N", "choose N"
    int step;
    Milliseconds time;
};

class PlayerMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerMoves, StandWhereTheyShould)
{
    PreviewPlayer player(threeMoments());
    for (const std::string& move : GetParam().moves) {
        if (move == "forward")
            player.forward();
        else if (move == "back")
            player.back();
        else if (move == "restart")
            player.restart();
        else if (move.rfind("advance ", 0) == 0)
            player.advance(std::stoll(move.substr(8)));
        else if (move.rfind("choose ", 0) == 0)
            player.choose(std::stoi(move.substr(7)));
    }
    EXPECT_EQ(player.step(), GetParam().step);
    EXPECT_EQ(player.time(), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(
    Player, PlayerMoves,
    ::testing::Values(
        // The start shows the whole first moment.
        MoveCase{"start", {}, 4, 0},
        // The next moment's steps come together.
        MoveCase{"forward", {"forward"}, 7, 2000},
        MoveCase{"forward_twice", {"forward", "forward"}, 12, 5000},
        MoveCase{"forward_to_the_last_moment", {"forward", "forward", "forward"}, 14, 8000},
        MoveCase{"forward_past_the_last_moment", {"forward", "forward", "forward", "forward"}, 14, 8000},
        // A step chosen inside a moment: forward first shows the rest of that moment.
        MoveCase{"rest_of_the_moment", {"choose 9", "forward"}, 12, 5000},
        MoveCase{"chosen_step_stands_at_its_start", {"choose 9"}, 9, 5000},
        MoveCase{"no_such_step", {"choose 15"}, 4, 0},
        // Back at a moment's start goes to the moment before; inside a hold, to its start.
        MoveCase{"back_at_the_start_of_a_moment", {"forward", "forward", "back"}, 7, 2000},
        MoveCase{"back_within_a_quarter_second", {"forward", "forward", "advance 250", "back"}, 7, 2000},
        MoveCase{"back_further_into_the_hold", {"forward", "forward", "advance 251", "back"}, 12, 5000},
        MoveCase{"back_at_the_first_moment", {"back"}, 4, 0},
        MoveCase{"restart", {"forward", "forward", "restart"}, 4, 0},
        // Playing: the clock shows every step it reaches, and stops at the end.
        MoveCase{"advance_within_a_hold", {"advance 1999"}, 4, 1999},
        MoveCase{"advance_to_the_next_moment", {"advance 2000"}, 7, 2000},
        MoveCase{"advance_past_two_moments", {"advance 5500"}, 12, 5500},
        MoveCase{"advance_beyond_the_end", {"advance 60000"}, 14, 8000},
        MoveCase{"advance_backwards_stays", {"forward", "advance -500"}, 7, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewPlayer, AtTheEndOnlyWhenTheLastMomentIsShown)
{
    PreviewPlayer player(threeMoments());
    EXPECT_FALSE(player.atEnd());
    player.advance(60000);
    EXPECT_TRUE(player.atEnd());
    player.choose(13);
    EXPECT_FALSE(player.atEnd());

    PreviewPlayer empty{BriefingPreview{}};
    EXPECT_EQ(empty.step(), -1);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_FALSE(empty.forward());
    empty.back();
    EXPECT_EQ(empty.step(), -1);
    EXPECT_EQ(empty.action(), -1);
}

TEST(PreviewPlayer, FollowsAnActionToItsFirstMomentWhole)
{
    PreviewPlayer player(threeMoments());
    EXPECT_TRUE(player.follow(3));
    EXPECT_EQ(player.step(), 12) << "the line with its face and text";
    EXPECT_EQ(player.time(), 5000);
    EXPECT_EQ(player.action(), 3);

    // Already on one of its steps: the player stays where the user put it.
    player.choose(9);
    EXPECT_FALSE(player.follow(3));
    EXPECT_EQ(player.step(), 9);

    EXPECT_TRUE(player.follow(1));
    EXPECT_EQ(player.step(), 6) << "the objective with its marker";
    EXPECT_FALSE(player.follow(7)) << "no such action";
    EXPECT_EQ(player.step(), 6);
}

TEST(PreviewPlayer, AnActionWithALineBreakInItsTextIsFollowedToItsLine)
{
    // The text's second line is a damaged line of the string table, listed before the script's
    // steps at the briefing's start; the action's line still plays at 2 s.
    const auto briefing = [](const std::string& text) {
        return previewBriefing(documentOf({dialogueAction("PARKER_1.CUT", std::string(30, 'p'), 0, ""),
                                           dialogueAction("THOMAS_1.CUT", text, 1, "")}),
                               NoFolders);
    };
    PreviewPlayer player(briefing("Move out\r\nat dawn."));
    ASSERT_TRUE(player.preview().steps.front().fromTable);
    ASSERT_EQ(player.preview().steps.front().action, 1);

    EXPECT_TRUE(player.follow(1));
    EXPECT_EQ(player.time(), 2000);
    ASSERT_NE(player.scene().text, nullptr);
    EXPECT_EQ(player.scene().text->text, "Move out\r\nat dawn.");
    EXPECT_EQ(player.scene().faces[1].cut, "THOMAS_1.CUT");

    // Typed on, the line is timed anew where the player stands: on the line, not the table's.
    player.advance(500);
    player.retime(briefing("Move out\r\nat dawn, quietly."));
    EXPECT_FALSE(player.preview().steps[static_cast<std::size_t>(player.step())].fromTable);
    EXPECT_EQ(player.time(), 2500);
    EXPECT_EQ(player.scene().text->text, "Move out\r\nat dawn, quietly.");
}

TEST(PreviewPlayer, TimedAnewItStaysAtTheSameStepOfTheSameAction)
{
    PreviewPlayer player(threeMoments());
    player.choose(10);  // action 3's TALKFACE, the third of its steps

    // The first line grows to 60 characters (4 s): action 3 now starts two seconds later.
    player.retime(previewBriefing(
        documentOf({dialogueAction("PARKER_1.CUT", std::string(60, 'p'), 0, ""),
                    objectiveAction("Bridge", 10, 20, ColorGreen, "Take the bridge."), waitAction(3),
                    dialogueAction("THOMAS_1.CUT", std::string(45, 't'), 1, ""),
                    objectiveAction("Bridge", 10, 20, ColorRed, "Hold the bridge.")}),
        NoFolders));
    EXPECT_EQ(player.step(), 10);
    EXPECT_EQ(player.action(), 3);
    EXPECT_EQ(player.time(), 7000);

    // The objective before it deleted: action numbers are the list's, so the player stands on
    // action 3 still, now the objective, at its last step since it has fewer than five.
    player.forward();  // the rest of action 3's first moment: its WAIT, the fifth of its steps
    player.advance(1000);
    ASSERT_EQ(player.step(), 12);
    player.retime(previewBriefing(
        documentOf({dialogueAction("PARKER_1.CUT", std::string(60, 'p'), 0, ""), waitAction(3),
                    dialogueAction("THOMAS_1.CUT", std::string(45, 't'), 1, ""),
                    objectiveAction("Bridge", 10, 20, ColorRed, "Hold the bridge.")}),
        NoFolders));
    EXPECT_EQ(player.action(), 3);
    EXPECT_EQ(player.step(), 12);
    EXPECT_EQ(player.time(), 10000) << "a step without a hold: at its start";

    // Emptied: nothing to stand on.
    player.retime(BriefingPreview{});
    EXPECT_EQ(player.step(), -1);
    EXPECT_EQ(player.time(), 0);
}

TEST(PreviewPlayer, TimedAnewItKeepsHowFarIntoTheHoldItWas)
{
    PreviewPlayer player(threeMoments());
    player.advance(1500);  // 1.5 s into the first line's 2 s
    // The line grows to 4 s: still 1.5 s into it.
    BriefingPreview longer = previewBriefing(
        documentOf({dialogueAction("PARKER_1.CUT", std::string(60, 'p'), 0, "")}), NoFolders);
    player.retime(longer);
    EXPECT_EQ(player.step(), 4);
    EXPECT_EQ(player.time(), 1500);
    // 3.5 s into it, it shrinks to 2 s: the hold the player was in has ended, so the player
    // stands at the step's start.
    player.advance(2000);
    player.retime(previewBriefing(documentOf({dialogueAction("PARKER_1.CUT", "short", 0, "")}), NoFolders));
    EXPECT_EQ(player.step(), 4);
    EXPECT_EQ(player.time(), 0);
}

}  // namespace
