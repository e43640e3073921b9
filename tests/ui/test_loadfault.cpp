// Opening a project on a failing file system, with the window showing an earlier one: the
// document and every control of the window stay exactly as they were.
#include <QAbstractButton>
#include <QLabel>

#include "platform/filefaults.h"
#include "projectfile/projectfile.h"
#include "support/mainwindow.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using namespace veltrin::testing;
using veltrin::filefaults::Operation;

namespace {

using LoadFault = MainWindowTest;

// What the window shows: the list, and the text, state and place of every named control.
QStringList shownState(const frmMain& window)
{
    QStringList state;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        QString s = w->objectName() + (w->isEnabled() ? " on" : " off") +
                    (w->isVisible() ? " shown " : " hidden ") +
                    QString("%1,%2").arg(w->x()).arg(w->y());
        if (const auto* l = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                s += " | " + l->item(i)->text();
            s += QString(" row %1").arg(l->currentRow());
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            s += " " + e->text();
        } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
            s += " " + p->toPlainText();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            s += " " + b->text() + (b->isChecked() ? " checked" : "");
        } else if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
            s += QString(" front %1").arg(t->currentIndex());
            for (int i = 0; i < t->count(); ++i)
                s += t->isTabEnabled(i) ? " +" : " -";
        }
        state << s;
    }
    return state;
}

BriefingDocument earlierProject()
{
    BriefingDocument d;
    d.Actions[0] = dialogueAction("PARKER_1.CUT", "Move out.");
    d.AddAction();
    d.Actions[1] = objectiveAction("Bridge", 120, 64, ColorRed);
    d.AddAction();
    d.Actions[2] = waitAction(5);
    d.TerrainText = "River valley";
    d.DescriptionText = "Two roads\r\nmeet.";
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    return d;
}

// Larger than one read, so that a failure of the second read leaves half a file in hand.
BriefingDocument otherProject()
{
    BriefingDocument d;
    d.Actions[0] = waitAction(30);
    d.DescriptionText.assign(200'000, 'd');
    return d;
}

}  // namespace

TEST_F(LoadFault, AFailedReadLeavesTheDocumentAndTheWindowAsTheyWere)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    ASSERT_TRUE(SaveBriefing(earlierProject(), platform, "earlier.brf"));
    ASSERT_TRUE(SaveBriefing(otherProject(), platform, "other.brf"));
    ASSERT_EQ(LoadBriefing(doc(), platform, "earlier.brf"), LoadOutcome::Loaded);
    window.ListActions();
    selectEntry(1);
    ASSERT_EQ(doc().CurAction, 1);

    const BriefingDocument before = doc();
    const QStringList shown = shownState(window);
    ASSERT_TRUE(shown.join('\n').contains("Objective (Bridge, 120, 64)"));

    const struct {
        Operation operation;
        int n;
    } faults[] = {{Operation::Open, 1}, {Operation::Read, 1}, {Operation::Read, 2}};
    for (const auto& f : faults) {
        SCOPED_TRACE(static_cast<int>(f.operation) * 10 + f.n);
        platform.boxes.clear();
        filefaults::failNth(f.operation, f.n);
        EXPECT_EQ(LoadBriefing(doc(), platform, "other.brf"), LoadOutcome::Failed);
        filefaults::reset();
        ASSERT_EQ(platform.texts(), std::vector<std::string>{"Error opening file."});
        EXPECT_EQ(platform.boxes[0].title, std::nullopt);
        EXPECT_TRUE(doc() == before);
        EXPECT_EQ(shownState(window), shown);
    }

    // The file itself was never at fault.
    platform.boxes.clear();
    EXPECT_EQ(LoadBriefing(doc(), platform, "other.brf"), LoadOutcome::Loaded);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(doc().DescriptionText.size(), 200'000u);
}
