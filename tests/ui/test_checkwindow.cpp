// The check window on the real main window: the findings it lists, a chosen finding taking the
// main window to its action and tab, its list kept current as the user edits, and the mission it
// takes from the Compile commands.
#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include "platform/filefaults.h"
#include "support/filechooser.h"
#include "support/mainwindow.h"
#include "support/samples.h"
#include "support/toolwindow.h"
#include "support/wavbytes.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// On the chooser's fixture, whose Open and Save the file's own findings follow.
class CheckWindow : public ChooserTest {
protected:
    // The check window that is open, or nullptr.
    QWidget* check() { return openToolWindow("frmCheck"); }
    // The check window's control of that name; the window must be open.
    template <typename Control>
    Control* in(const char* name)
    {
        return controlIn<Control>("frmCheck", name);
    }
    QTreeWidget* findings() { return in<QTreeWidget>("lstFindings"); }

    void openCheck()
    {
        QTest::keyClick(&window, Qt::Key_F7);
        ASSERT_NE(check(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(check()));
    }

    // The document as opening a project leaves it: the list rebuilt, the first action shown.
    void load(const BriefingDocument& d)
    {
        doc() = d;
        window.ListActions();
    }

    // The events of a user's double-click: a click, then the second press and its release.
    static void doubleClick(QWidget* widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }

    // What the event loop does before the user's next key: the check catches up.
    static void settle() { QCoreApplication::processEvents(); }

    struct Shown {
        QString severity;  // as a screen reader names the row's icon
        QString where;     // the entry, whole
        QString text;
    };
    std::vector<Shown> rows()
    {
        std::vector<Shown> r;
        for (int i = 0; i < findings()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = findings()->topLevelItem(i);
            const QString spoken = item->data(0, Qt::AccessibleTextRole).toString();
            r.push_back({spoken.section(':', 0, 0), item->toolTip(0), item->text(1)});
        }
        return r;
    }
    QStringList wheres()
    {
        QStringList w;
        for (const Shown& s : rows())
            w << s.severity + " " + s.where;
        return w;
    }
};

// A line break in a dialogue's text, a cut name the face table lacks, an objective at 0, 0 and a
// victory text with a diary marker line.
BriefingDocument faultyBriefing()
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Hold.\r\nFall back."),
                                     dialogueAction("PARKR_1.CUT", "Move out."),
                                     objectiveAction("Bridge", 0, 0, ColorGreen, "Take it."),
                                     waitAction(5)});
    d.TerrainText = "Valley";
    d.DescriptionText = "Two roads.";
    d.VictoryText = "Won.\r\n[SUCCESS]";
    d.DefeatText = "Lost.";
    return d;
}

}  // namespace

TEST_F(CheckWindow, ListsTheFindingsWithTheirActionsEntriesAndTheSummary)
{
    load(faultyBriefing());
    chooseMenu("&Briefing", "Check");
    ASSERT_NE(check(), nullptr);
    QWidget* c = check();
    EXPECT_EQ(c->windowTitle(), "Check");
    EXPECT_EQ(c->parentWidget(), nullptr) << "no owner, so no taskbar button of its own";
    EXPECT_TRUE(c->windowFlags().testFlag(Qt::Tool));

    EXPECT_EQ(wheres(), (QStringList{"Error 1: Dialogue (PARKER_1.CUT, Hold.\u21B5Fall back.)",
                                     "Warning 2: Dialogue (PARKR_1.CUT, Move out.)",
                                     "Note 3: Objective (Bridge, 0, 0)", "Error Victory text"}));
    EXPECT_TRUE(rows()[1].text.startsWith("The cut name \"PARKR_1.CUT\" is not in the face table"))
        << rows()[1].text.toStdString();
    for (int i = 0; i < findings()->topLevelItemCount(); ++i)
        EXPECT_FALSE(findings()->topLevelItem(i)->icon(0).isNull()) << i;
    // What a screen reader says of a row: the severity, the action and its field.
    EXPECT_EQ(findings()->topLevelItem(1)->data(0, Qt::AccessibleTextRole).toString(),
              "Warning: Action 2, its cut name");
    EXPECT_EQ(in<QLabel>("lblSummary")->text(),
              "Actions: 4 of 256 (2 dialogues, 1 objective, 1 wait)\n"
              "String table: 4 entries; objectives: 1\n"
              "Findings: 2 errors, 1 warning, 1 note\n"
              "Length: 0:09.0 as the preview plays it");
    EXPECT_TRUE(in<QLineEdit>("txtMission")->text().isEmpty());

    // F7 again brings the same window to the front.
    QTest::keyClick(&window, Qt::Key_F7);
    EXPECT_EQ(check(), c);
    c->close();
    EXPECT_EQ(check(), nullptr);
}

TEST_F(CheckWindow, AChosenFindingSelectsItsActionAndBringsItsTabToTheFront)
{
    const struct {
        const char* what;
        int row;
        bool enter;  // else a double-click
        int action;  // -1: a mission text
        const char* tabs;
        int tab;
        const char* focus;
    } cases[] = {
        {"a cut name, double-click", 1, false, 1, "tabAction", 3, "txtCut"},
        {"a cut name, Enter", 1, true, 1, "tabAction", 3, "txtCut"},
        {"a dialogue's text", 0, false, 0, "tabAction", 2, "txtText"},
        {"an objective's marker", 2, true, 2, "tabAction", 4, "optColor0"},
        {"the victory text", 3, false, -1, "tabExtra", 1, "txtVictory"},
    };
    load(faultyBriefing());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // From elsewhere: the last action selected, the other tabs in front.
        selectEntry(3);
        find<QTabWidget>("tabExtra")->setCurrentIndex(2);
        if (!check())
            openCheck();
        QTreeWidget* list = findings();
        QTreeWidgetItem* item = list->topLevelItem(c.row);
        ASSERT_NE(item, nullptr);
        if (c.enter) {
            list->setFocus();
            list->setCurrentItem(item);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            doubleClick(list->viewport(), list->visualItemRect(item).center());
        }
        settle();
        const int action = c.action >= 0 ? c.action : 3;
        EXPECT_EQ(list->currentItem(), findings()->topLevelItem(c.row)) << "the finding stays current";
        EXPECT_EQ(this->list()->currentRow(), action);
        EXPECT_EQ(doc().CurAction, action);
        EXPECT_EQ(find<QTabWidget>(c.tabs)->currentIndex(), c.tab);
        // The panel shows the chosen action, as after a click on its entry.
        EXPECT_EQ(line("txtCut")->text(), fromCp1252(doc().Actions[action].Cut));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(c.focus));
    }
}

TEST_F(CheckWindow, AnEditAddsAndRemovesItsFindingAtOnce)
{
    load(documentOf({dialogueAction("PARKR_1.CUT", "Move out."),
                     objectiveAction("Bridge", 120, 64, ColorGreen, "Take it.")}));
    doc().DescriptionText = doc().VictoryText = doc().DefeatText = "Done.";
    window.ListActions();
    openCheck();
    settle();
    EXPECT_EQ(wheres(), QStringList{"Warning 1: Dialogue (PARKR_1.CUT, Move out.)"});

    openTab(3);
    typeOver(line("txtCut"), "PARKER_1.CUT");
    settle();
    EXPECT_EQ(wheres(), QStringList{});
    EXPECT_TRUE(in<QLabel>("lblSummary")->text().contains("Findings: 0 errors, 0 warnings, 0 notes\n"));

    // A line break typed into the text is an error before the list is updated.
    openTab(2);
    lines("txtText")->setFocus();
    QTest::keyClick(lines("txtText"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(lines("txtText"), Qt::Key_Return);
    settle();
    EXPECT_EQ(wheres(), QStringList{"Error 1: Dialogue (PARKER_1.CUT, Move out.\u21B5)"});

    // A command that changes the list is told as well: the new action is a dialogue without cut
    // name and text.
    QTest::keyClick(lines("txtText"), Qt::Key_Backspace);
    click("cmdAdd");
    settle();
    EXPECT_EQ(wheres(), (QStringList{"Warning 3: Dialogue (, )", "Warning 3: Dialogue (, )"}));
    // Two actions that read alike in the list are told apart by their numbers.
    click("cmdAdd");
    settle();
    EXPECT_EQ(wheres(), (QStringList{"Warning 3: Dialogue (, )", "Warning 3: Dialogue (, )",
                                     "Warning 4: Dialogue (, )", "Warning 4: Dialogue (, )"}));
}

TEST_F(CheckWindow, TheMissionBoxesTakeTheLastCompileCommandsAnswers)
{
    writeMissionInputs(folder, "multiplayer/missions/Ford/", "Ford");
    load(documentOf({dialogueAction("PARKER_1.CUT", "Move out.", 0, "ford01.wav")}));
    doc().DescriptionText = doc().VictoryText = doc().DefeatText = "Done.";
    window.ListActions();

    // A Compile before the window opens fills its boxes as it opens.
    platform.entries = {"Ford"};
    platform.answers = {Answer::No};
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    openCheck();
    EXPECT_EQ(in<QLineEdit>("txtMission")->text(), "Ford");
    EXPECT_TRUE(in<QCheckBox>("chkMultiplayer")->isChecked());
    // The mission's rules apply: the sound is not in the multiplayer mission folder.
    EXPECT_EQ(wheres(), QStringList{"Note 1: Dialogue (PARKER_1.CUT, Move out.)"});

    // A Compile while it is open fills them anew; a cancelled one leaves them.
    platform.entries = {"Ford", ""};
    platform.answers = {Answer::Yes};
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    settle();
    EXPECT_EQ(in<QLineEdit>("txtMission")->text(), "Ford");
    EXPECT_FALSE(in<QCheckBox>("chkMultiplayer")->isChecked());
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].where, "Mission Ford");
    EXPECT_TRUE(rows()[0].text.startsWith("The mission folder ")) << rows()[0].text.toStdString();

    // An empty name checks the briefing alone.
    typeOver(in<QLineEdit>("txtMission"), "");
    settle();
    EXPECT_EQ(wheres(), QStringList{});
}

// A project whose merge left an action line too many: the check window lists where the opened
// file reads other than it was written, first, until a save writes it as it reads or a new
// briefing replaces it.
// A project file that a merge left with one action line more than its first line counts.
constexpr const char* MergedProject = "0\r\n"
                                      "0,\"\",\"Move out.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                                      "0,\"\",\"Hold.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                                      "\"Valley\"\r\n\"Two roads.\"\r\n\"Won.\"\r\n\"Lost.\"\r\n";

TEST_F(CheckWindow, AnOpenedFileThatReadsOtherThanItIsWrittenIsListedUntilItIsSaved)
{
    folder.write("Merged.brf", MergedProject);
    openFile("Merged.brf");
    ASSERT_EQ(doc().TerrainText, "0");
    chooseMenu("&Briefing", "Check");
    ASSERT_NE(check(), nullptr);
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows()[0].severity, "Error");
    EXPECT_EQ(rows()[0].where, "Project file, line 3");
    EXPECT_TRUE(rows()[0].text.startsWith("The project file holds \"0,\"\",\"Hold.\""))
        << rows()[0].text.toStdString();
    EXPECT_TRUE(in<QLabel>("lblSummary")->text().contains("Findings: 1 error,"));

    // An edit leaves the file as it is on the disk.
    openTab(3);
    typeOver(line("txtCut"), "COLE_1.CUT");
    settle();
    EXPECT_EQ(rows()[0].where, "Project file, line 3");

    saveAs("Mended.brf");
    settle();
    EXPECT_TRUE(rows().empty() || rows()[0].where != "Project file, line 3");

    openFile("Merged.brf");
    settle();
    EXPECT_EQ(rows()[0].where, "Project file, line 3");
    chooseMenu("&File", "New");
    settle();
    EXPECT_TRUE(rows().empty() || rows()[0].where != "Project file, line 3");

    // Undo and Redo of New and Open give back the briefing with its file, and with it how that
    // file reads.
    const auto listsMerged = [&] {
        settle();
        return !rows().empty() && rows()[0].where == "Project file, line 3";
    };
    find<QAction>("mnuUndo")->trigger();
    EXPECT_TRUE(listsMerged()) << "Undo New";
    find<QAction>("mnuRedo")->trigger();
    EXPECT_FALSE(listsMerged()) << "Redo New";
    find<QAction>("mnuUndo")->trigger();
    openFile("Mended.brf");
    EXPECT_FALSE(listsMerged()) << "Open of a file that reads as it is written";
    find<QAction>("mnuUndo")->trigger();
    EXPECT_TRUE(listsMerged()) << "Undo Open";
    find<QAction>("mnuRedo")->trigger();
    EXPECT_FALSE(listsMerged()) << "Redo Open";
    openFile("Merged.brf");
    find<QAction>("mnuUndo")->trigger();
    EXPECT_FALSE(listsMerged()) << "Undo of the Open of the file that reads otherwise";
    // Once another briefing is saved in that file, the file no longer holds those lines.
    openFile("Merged.brf");
    openFile("Mended.brf");
    saveAs("Merged.brf");
    find<QAction>("mnuUndo")->trigger();
    EXPECT_FALSE(listsMerged()) << "Undo of an Open after a save in the file opened before";

    // The file is read once: what the check tells is of the very bytes that were opened, also
    // when the file is gone right after.
    folder.write("Merged.brf", MergedProject);
    filefaults::failNth(filefaults::Operation::Open, 2);
    openFile("Merged.brf");
    filefaults::reset();
    settle();
    ASSERT_EQ(doc().TerrainText, "0");
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows()[0].where, "Project file, line 3");
}

// Undo and Redo of an Open or a New give back the briefing with its file, and with what was found
// of that file when it was opened.
TEST_F(CheckWindow, WhatAFileHoldsComesBackWithItsBriefingOnUndoAndRedo)
{
    writeProject("Clean.brf", threeKindBriefing());
    folder.write("Merged.brf", MergedProject);
    openFile("Clean.brf");
    chooseMenu("&Briefing", "Check");
    ASSERT_NE(check(), nullptr);
    const auto listsMerged = [this] {
        settle();
        return !rows().empty() && rows()[0].where == "Project file, line 3";
    };
    ASSERT_FALSE(listsMerged());

    const struct {
        const char* command;
        const char* file;  // the briefing's file afterwards
        bool merged;
    } steps[] = {
        {"Open Merged.brf", "Merged.brf", true},
        {"Undo Open", "Clean.brf", false},
        {"Redo Open", "Merged.brf", true},
        {"New", "", false},
        {"Undo New", "Merged.brf", true},
        {"Open Clean.brf", "Clean.brf", false},
        {"Undo Open", "Merged.brf", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        const std::string command = step.command;
        if (command.starts_with("Open "))
            openFile(QString::fromStdString(command.substr(5)));
        else
            chooseMenu(command == "New" ? "&File" : "&Edit", step.command);
        EXPECT_EQ(window.session().fileName(), step.file);
        EXPECT_EQ(listsMerged(), step.merged);
    }
}

// The summary's length is the preview's: without a mission name the preview finds the sounds in
// the mission folder of the project's own name, and so does the check window's length.
TEST_F(CheckWindow, TheLengthIsThePreviewsWithTheSoundsOfTheProjectsOwnMission)
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Move out.", 0, "ford01.wav")});
    d.TerrainText = "Valley";
    d.DescriptionText = d.VictoryText = d.DefeatText = "Done.";
    writeProject("Ford.brf", d);
    folder.write("missions/Ford/ford01.wav", silentWav(5.0));
    openFile("Ford.brf");
    chooseMenu("&Briefing", "Check");
    ASSERT_NE(check(), nullptr);
    settle();
    EXPECT_TRUE(in<QLabel>("lblSummary")->text().endsWith("Length: 0:05.0 as the preview plays it"))
        << in<QLabel>("lblSummary")->text().toStdString();

    chooseMenu("&Briefing", "Preview");
    QWidget* preview = openToolWindow("frmPreview");
    ASSERT_NE(preview, nullptr);
    const QStringList shown = [&] {
        QStringList texts;
        for (const QLabel* label : preview->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(shown.join("|").contains(" / 0:05|")) << shown.join("|").toStdString();
}

// Showing another action, or another mission text's tab, changes nothing, and the check is not run
// again for it (at full size a check takes over a second): the sound put in the mission's folder
// meanwhile counts only from the next change. Showing a wait whose number lies outside what the
// panel holds pulls it into range, which is a change the check takes at once.
TEST_F(CheckWindow, ShowingIsNoChangeUnlessItPullsANumberIntoRange)
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Move out.", 0, "ford01.wav"),
                                     dialogueAction("PARKER_1.CUT", "Go.", 0, ""), waitAction(-5)});
    d.TerrainText = "Valley";
    d.DescriptionText = d.VictoryText = d.DefeatText = "Done.";
    writeProject("Ford.brf", d);
    openFile("Ford.brf");
    chooseMenu("&Briefing", "Check");
    ASSERT_NE(check(), nullptr);
    settle();
    const auto summary = [this] { return in<QLabel>("lblSummary")->text(); };
    const auto waitFinding = [this] {
        for (const Shown& s : rows())
            if (s.where.startsWith("3:"))
                return s.text;
        return QString();
    };
    const QString before = summary();
    EXPECT_TRUE(waitFinding().startsWith("The wait is -5")) << waitFinding().toStdString();

    folder.write("missions/Ford/ford01.wav", silentWav(5.0));
    selectEntry(1);
    settle();
    missionBox("txtVictory");
    settle();
    selectEntry(0);
    settle();
    EXPECT_EQ(summary(), before);

    selectEntry(2);
    settle();
    EXPECT_EQ(doc().Actions[2].Timer, 0);
    EXPECT_TRUE(waitFinding().startsWith("The wait is 0")) << waitFinding().toStdString();
    EXPECT_NE(summary(), before) << "checked again, with the sound found";
}
