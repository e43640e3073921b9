// A soak of the real window: a random session of user actions from a seed (clicks on the list,
// the buttons and the panel, every menu command, typing and pasting into every box, presses and
// drags on the map, Open and Save through the chooser, the compile commands, Undo and Redo), with
// the window and the document checked against each other after every step, and every so often a
// save read back and a compile compared with the command line's.
//   VELTRIN_SOAK_SEED   the seed (default 16); a failure prints it with the step, so it repeats
//   VELTRIN_SOAK_STEPS  the number of steps (default 3000)
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "compile/compilecommands.h"
#include "platform/numbers.h"
#include "projectfile/projectfile.h"
#include "support/childprocess.h"
#include "support/filechooser.h"
#include "support/samples.h"
#include "ui/textboxes.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// An unset or empty variable gives the fallback. Text without leading digits reads as 0, so such a
// step count runs no steps at all.
unsigned long environmentNumber(const char* name, unsigned long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

// Texts a user types or pastes: plain words, line breaks, quotes, letters of the code page and
// characters outside it, one outside the basic plane too.
const std::vector<QString>& pieces()
{
    // Built once and kept for the whole run, so the references that anyPiece() hands out stay
    // valid.
    static const std::vector<QString> p{
        "a", "Bridge", " ", "12", "-3", "40000", "12.5", "\n", "\"", "say \"go\"", "'",
        QString::fromUtf8("Caf\u00e9 5\u20ac"), QString::fromUtf8("\u4e2d"), QString::fromUtf8("\U0001F600"),
        QString::fromUtf8("\u00a0"), QString(300, 'w'), "line one\nline two\n",
    };
    return p;
}

// The fixture of the session: brokenInvariant() compares window and document in memory after each
// step, brokenFiles() goes through the disk and a child process and so runs rarely, and the
// helpers below act as the user's hand.
class Soak : public ChooserTest {
protected:
    void SetUp() override
    {
        ChooserTest::SetUp();
        // Mission M exists in both the single player and the multiplayer folder, so the name "M"
        // finds its inputs whichever way a compile's question is answered.
        for (const char* missions : {"missions/M/", "multiplayer/missions/M/"})
            writeMissionInputs(folder, missions, "M");
    }

    // What is wrong between the window and the document, or nothing.
    std::string brokenInvariant()
    {
        const BriefingDocument& d = doc();
        // Mismatches are collected rather than returned at the first, so one failure shows what
        // else broke in the same step.
        std::ostringstream out;
        // LastAction is an index, not a count: with one action it is 0 and the list has one entry.
        if (list()->count() != d.LastAction + 1)
            out << "list has " << list()->count() << " entries for " << d.LastAction + 1 << " actions; ";
        if (list()->currentRow() != d.CurAction)
            out << "list selects " << list()->currentRow() << ", CurAction is " << int{d.CurAction} << "; ";
        // The last remaining action cannot be deleted, the first cannot go up and the last cannot
        // go down. With LastAction 2 and CurAction 0, Delete and Down are enabled and Up is not.
        // Add and Update must be enabled in any state.
        if (enabled("cmdDelete") != (d.LastAction > 0) || enabled("cmdUp") != (d.CurAction > 0) ||
            enabled("cmdDown") != (d.CurAction < d.LastAction) || !enabled("cmdAdd") || !enabled("cmdUpdate"))
            out << "button rule broken; ";
        // Slots past the last action must equal a fresh BriefingAction, so nothing of a deleted
        // action lingers. The first offender is enough for the report.
        for (int i = d.LastAction + 1; i < BriefingDocument::Capacity; ++i)
            if (!(d.Actions[i] == BriefingAction{})) {
                out << "slot " << i << " behind the last action is not cleared; ";
                break;
            }
        const BriefingAction& a = d.current();
        const struct {
            const char* name;
            const std::string& text;
        } oneLine[] = {{"txtCaption", a.Caption}, {"txtCut", a.Cut}, {"txtSound", a.Sound},
                       {"txtTerrain", d.TerrainText}};
        for (const auto& b : oneLine) {
            auto* box = find<LineBox>(b.name);
            // A box that shows a cut text holds only the beginning of it, so the document's text
            // is turned into the widget's form and compared as a prefix. Otherwise the box's text
            // is turned back and must match exactly.
            const bool equal = box->isCut() ? textForWidget(b.text).startsWith(box->text())
                                            : textFromWidget(box->text()) == b.text;
            if (!equal)
                out << b.name << " differs from the document; ";
        }
        const struct {
            const char* name;
            const std::string& text;
            bool onlyInFront;  // a mission text's box takes a new text only while its tab is in front
        } lineBoxes[] = {{"txtText", a.Text, false}, {"txtDescription", d.DescriptionText, true},
                         {"txtVictory", d.VictoryText, true}, {"txtDefeat", d.DefeatText, true}};
        for (const auto& b : lineBoxes) {
            QPlainTextEdit* box = lines(b.name);
            const std::string shown = textFromWidget(linesText(box));
            // isVisibleTo() asks about the tab, not about whether the window itself is on the
            // screen. Behind its tab a mission text's box may be empty or already hold the
            // document's text, but not some other text.
            if (b.onlyInFront && !box->isVisibleTo(&window)) {
                if (!shown.empty() && shown != b.text)
                    out << b.name << " holds another text behind its tab; ";
            } else if (shown != b.text) {
                out << b.name << " differs from the document; ";
            }
        }
        // Text that parses to no number is a mismatch. A number for which toInt16() gives no value
        // counts as 0, so the box may show it only while Timer is 0.
        const auto timer = parseNumber(toCp1252(line("txtTimer")->text()));
        if (!timer || toInt16(*timer).value_or(0) != a.Timer)
            out << "txtTimer shows " << line("txtTimer")->text().toStdString() << " for " << a.Timer << "; ";
        // Checked apart from the box, since box and document could agree on a number outside the
        // range.
        if (a.Timer < 0 || a.Timer > 32000)
            out << "Timer " << a.Timer << " outside 0-32000; ";
        // The label's top left corner lies 16 pixels left of and above the objective: X 100 and Y
        // 60 put it at 84, 44.
        if (find<QLabel>("imgObjective")->pos() != QPoint(a.X - 16, a.Y - 16))
            out << "the marker is not at the objective; ";
        // The buttons stand for the values 0 to 2. A higher value has no button to look up, so it
        // is passed over, and Color is treated alike.
        if (a.Flavor < 3 && !find<QRadioButton>(QString("optFlavor%1").arg(a.Flavor))->isChecked())
            out << "the Flavor option is not the action's; ";
        if (a.Color < 3 && !find<QRadioButton>(QString("optColor%1").arg(a.Color))->isChecked())
            out << "the Color option is not the action's; ";
        if (find<QPushButton>("cmdSlot")->text() != QString("Slot %1").arg(a.Slot))
            out << "the slot button is not the action's; ";
        return out.str();
    }

    // A save that reads back to the same document, and a compile equal to the command line's
    // from that save.
    std::string brokenFiles()
    {
        std::ostringstream out;
        // A platform of its own on the same folder keeps this check apart from the answers and
        // messages of the session's platform.
        ScriptedPlatform quiet(folder.str());
        if (!SaveBriefing(doc(), quiet, "soak-check.brf"))
            return "the save failed";
        BriefingDocument read;
        if (LoadBriefing(read, quiet, "soak-check.brf") != LoadOutcome::Loaded)
            return "the save does not open";
        // The place in the list and FileMode are not expected to survive the save: a briefing just
        // read stands at its first action with FileMode empty.
        BriefingDocument expected = doc();
        expected.CurAction = 0;
        expected.FileMode.clear();
        if (!(read == expected))
            out << "the save reads back different; ";

        // Results of an earlier round must go first, or they could pass for files that the command
        // line failed to write this time.
        std::filesystem::remove_all(folder.file("cli"));
        writeMissionInputs(folder, "cli/missions/M/", "M");
        // This compile takes the document in memory while the child process takes the saved file,
        // so a difference can come from the save as well as from the compile.
        compileMission(doc(), quiet, CompileTarget::All, "M", folder.file("missions/M/"));
        const ChildResult cli = runChild(VELTRIN_EXECUTABLE,
                                         {"--compile", folder.file("soak-check.brf"), "--mission", "M",
                                          "--game-folder", folder.file("cli")});
        // A failed command is noted and the files are compared all the same, which shows how far
        // it got.
        if (cli.exitCode != 0)
            out << "the command line failed: " << cli.err << "; ";
        for (const char* file : {"MBriefing.ms2", "MBriefing.loc", "M.tem", "M.dsc"})
            if (folder.read(std::string("missions/M/") + file) != folder.read(std::string("cli/missions/M/") + file))
                out << file << " differs from the command line's; ";
        return out.str();
    }

    // Brings the tab that shows a control to the front as the user does, when it is available.
    bool reach(QWidget* control)
    {
        // The first tab widget with a page that holds the control decides. A control on no page of
        // either needs no click and counts as reached.
        for (const char* name : {"tabAction", "tabExtra"}) {
            auto* tabs = find<QTabWidget>(name);
            for (int t = 0; t < tabs->count(); ++t) {
                if (!tabs->widget(t)->isAncestorOf(control))
                    continue;
                // The user cannot open a disabled tab, so the caller gives up its step instead of
                // working on a hidden control.
                if (!tabs->isTabEnabled(t))
                    return false;
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
                // The click goes through the real tab bar, so the result is read back rather than
                // assumed.
                return tabs->currentIndex() == t;
            }
        }
        return true;
    }

    // Closes whatever modal window a command opens (the About box) once it is up.
    void closeModalSoon()
    {
        // Call this before the command: a modal window keeps the trigger from returning, and the
        // timer then fires inside that window's own event loop. With no modal window up it does
        // nothing.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    void trigger(const char* action) { find<QAction>(action)->trigger(); }

    // Takes the same variable and fallback as the test body, which prints the seed; change the two
    // together or the printed seed is not the one used.
    std::mt19937 random{static_cast<std::mt19937::result_type>(environmentNumber("VELTRIN_SOAK_SEED", 16))};
    // Gives 0 to n - 1, so roll(4) == 0 comes true one time in four. n must be at least 1. An
    // added, removed or moved roll changes the session that a seed stands for.
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    const QString& anyPiece() { return pieces()[static_cast<std::size_t>(roll(static_cast<int>(pieces().size())))]; }
};

TEST_F(Soak, RandomSessionKeepsTheWindowAndTheDocumentInStep)
{
    const unsigned long seed = environmentNumber("VELTRIN_SOAK_SEED", 16);
    const unsigned long steps = environmentNumber("VELTRIN_SOAK_STEPS", 3000);
    // Flushed at once, so the seed is known even when a crash ends the run.
    std::printf("soak: seed %lu, %lu steps (VELTRIN_SOAK_SEED, VELTRIN_SOAK_STEPS)\n", seed, steps);
    std::fflush(stdout);

    const std::vector<const char*> boxes{"txtCaption", "txtText", "txtCut", "txtSound", "txtTimer",
                                         "txtTerrain", "txtDescription", "txtVictory", "txtDefeat"};
    const std::vector<const char*> buttons{"cmdAdd", "cmdDelete", "cmdUpdate", "cmdUp", "cmdDown", "cmdSlot"};
    const std::vector<const char*> options{"optFlavor0", "optFlavor1", "optFlavor2",
                                           "optColor0",  "optColor1",  "optColor2"};
    // mnuUndo stands here twice to double its chance: 2 in 18.
    const std::vector<const char*> commands{"mnuNew", "mnuAdd", "mnuDelete", "mnuUp", "mnuDown",
                                            "mnuUndo", "mnuUndo", "mnuRedo", "mnuCheck", "mnuPreview",
                                            "mnuPreviewMission", "mnuBrfOnly", "mnuTEMOnly",
                                            "mnuDSCOnly", "mnuCompileAll", "mnuImport", "mnuAbout", "mnuExit"};
    std::deque<std::string> recent;
    std::map<std::string, int> tally;  // what the steps did, printed at the end

    // Each kind of step, by weight: typing and list work most, as a user's session has them.
    using Step = std::function<std::string()>;
    // The weights add up to 86, so typing gets 30 steps in 86. The order matters too, since a seed
    // picks a kind by its position.
    const std::vector<std::pair<int, Step>> kinds{
        {30, [&] {
             const char* name = boxes[static_cast<std::size_t>(roll(static_cast<int>(boxes.size())))];
             auto* box = find<QWidget>(name);
             if (!reach(box))
                 return std::string("type into unavailable ") + name;
             box->setFocus();
             // A quarter of the steps select all, a third of the rest (another quarter) move the
             // caret with Home or End, and half leave it where it was.
             if (roll(4) == 0)
                 QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // select all, then type over
             else if (roll(3) == 0)
                 QTest::keyClick(box, roll(2) ? Qt::Key_Home : Qt::Key_End, roll(2) ? Qt::ControlModifier : Qt::NoModifier);
             const QString& text = anyPiece();
             // A third of the steps paste, a quarter of the others (one in six overall) rub out,
             // and the remaining half type.
             if (roll(3) == 0) {
                 QApplication::clipboard()->setText(text);
                 QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                 return std::string("paste into ") + name;
             }
             if (roll(4) == 0) {
                 // Counts down to 0 inclusive, so one to four keys are pressed.
                 for (int i = roll(4); i >= 0; --i)
                     QTest::keyClick(box, roll(2) ? Qt::Key_Backspace : Qt::Key_Delete);
                 return std::string("rub out in ") + name;
             }
             // Goes by UTF-16 units: the character outside the basic plane arrives as two key
             // events, one for each surrogate. The text travels in the event itself, because these
             // characters have no key code of their own.
             for (const QChar c : text) {
                 if (c == '\n')
                     QTest::keyClick(box, Qt::Key_Return);
                 else
                     QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
             }
             return std::string("type into ") + name;
         }},
        {12, [&] {
             if (roll(3) == 0) {
                 list()->setFocus();
                 const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
                 QTest::keyClick(list(), keys[roll(5)]);
                 return std::string("list key");
             }
             // The list has at least one entry here, as roll() needs; the check after each step
             // holds its count to LastAction + 1.
             const int row = roll(list()->count());
             list()->scrollToItem(list()->item(row));
             selectEntry(row);
             return "click entry " + std::to_string(row);
         }},
        {12, [&] {
             const char* name = buttons[static_cast<std::size_t>(roll(static_cast<int>(buttons.size())))];
             // Only cmdSlot is brought to the front first; the other buttons are clicked as they
             // stand.
             if (std::string(name) == "cmdSlot" && !reach(find<QWidget>(name)))
                 return std::string("slot unavailable");
             click(name);
             return std::string("click ") + name;
         }},
        {8, [&] {
             const char* name = options[static_cast<std::size_t>(roll(static_cast<int>(options.size())))];
             if (!reach(find<QWidget>(name)))
                 return std::string("option unavailable");
             choose(name);
             return std::string("choose ") + name;
         }},
        {8, [&] {
             auto* map = find<QWidget>("imgMap");
             // Coordinates run from -20 to 279, so some presses and moves fall left of or above
             // the map.
             const QPoint at(roll(300) - 20, roll(300) - 20);
             const Qt::MouseButton buttonsOf[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
             const Qt::MouseButton b = buttonsOf[roll(3)];
             QTest::mousePress(map, b, {}, at);
             for (int i = roll(4); i > 0; --i)
                 QTest::mouseMove(map, QPoint(roll(300) - 20, roll(300) - 20));
             // The release comes back to the point of the press, wherever the up to three moves
             // went.
             QTest::mouseRelease(map, b, {}, at);
             return std::string("press and drag on the map");
         }},
        {8, [&] {
             const char* name = commands[static_cast<std::size_t>(roll(static_cast<int>(commands.size())))];
             const std::string c = name;
             // The prompts' answers: an existing or a missing mission, single player or not.
             platform.entries.push_back(roll(3) == 0 ? "Missing" : "M");
             platform.answers.push_back(roll(2) ? Answer::Yes : Answer::No);
             // Must be set up before the trigger, which does not return while the About box is
             // open.
             if (c == "mnuAbout")
                 closeModalSoon();
             trigger(name);
             if (c == "mnuExit") {
                 // Exit takes the window away, so it is shown again for the session to go on.
                 window.show();
                 if (!QTest::qWaitForWindowExposed(&window))
                     return std::string("the window did not come back after Exit");
             }
             // An entry and an answer are queued for each command, whether it asks or not.
             // Leftovers must go, or they would answer a later command's prompt.
             platform.entries.clear();
             platform.answers.clear();
             // Otherwise the tool windows stay open, so that later steps run with them up.
             if (roll(3) == 0)
                 closeToolWindows();
             return "menu " + c;
         }},
        {4, [&] {
             trigger("mnuSave");
             if (!chooser())
                 return std::string("no chooser for Save");
             // Only three names, so later saves soon meet a file that exists already.
             const QString name = QString("s%1.brf").arg(roll(3));
             nameBox()->setText(name);
             pressOK();
             return "save as " + name.toStdString();
         }},
        {4, [&] {
             trigger("mnuOpen");
             if (!chooser())
                 return std::string("no chooser for Open");
             // An empty list is ruled out before any roll over it. With files to choose from, one
             // time in four the chooser is cancelled.
             if (files()->count() > 0 && roll(4) != 0) {
                 const int row = roll(files()->count());
                 pick(files()->item(row)->text());
                 // The name is taken before OK is pressed, since the chooser's list may be gone
                 // afterwards.
                 const std::string name = files()->item(row)->text().toStdString();
                 pressOK();
                 return "open " + name;
             }
             pressCancel();
             return std::string("open cancelled");
         }},
    };
    int total = 0;
    for (const auto& [weight, step] : kinds)
        total += weight;

    for (unsigned long n = 1; n <= steps; ++n) {
        int chance = roll(total);
        std::size_t kind = 0;
        // Walks the weights until the chance falls inside one: 35 is past typing's 30, leaving 5,
        // which is below 12, so a list step runs. As the chance is below the total, the walk ends
        // within the table.
        while (chance >= kinds[kind].first)
            chance -= kinds[kind++].first;
        recent.push_back(kinds[kind].second());
        ++tally[recent.back()];
        // What the event loop does between two user events: windows closed are gone.
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions, so they are sent here; without
        // this, closed windows would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (recent.size() > 12)
            recent.pop_front();
        std::string broken = brokenInvariant();
        // The costly file check runs every 250th step, 12 times in the default 3000, and only when
        // the window and the document agree.
        if (broken.empty() && n % 250 == 0)
            broken = brokenFiles();
        if (!broken.empty()) {
            std::string steps;
            for (const auto& s : recent)
                steps += "\n  " + s;
            // FAIL leaves the test at once, so the final file check and the tally appear only
            // after a session without a mismatch.
            FAIL() << "seed " << seed << ", step " << n << ": " << broken << "\nthe last steps:" << steps;
        }
    }
    // Covers the steps since the last multiple of 250, and sessions too short to reach one.
    EXPECT_EQ(brokenFiles(), "");
    for (const auto& [what, count] : tally)
        std::printf("  %6d  %s\n", count, what.c_str());
}

}  // namespace
