// The action list of the main window: rebuilding it, following its selection, the button rule,
// and the commands of its buttons (which the Edit menu's items run too).
#include <QListWidget>
#include <QPushButton>

#include "platform/numbers.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"

namespace veltrin {

namespace {

// The list shows the start of an entry only, and the toolkit measures and paints an entry in time
// that grows with its length: an entry longer than this is cut, and ends in an ellipsis (0x85).
constexpr std::size_t EntryLength = 1000;

std::string part(const std::string& text) { return text.substr(0, EntryLength); }

std::string shown(std::string entry)
{
    if (entry.size() > EntryLength) {
        entry.resize(EntryLength - 1);
        entry += '\x85';
    }
    return entry;
}

// One entry per action, so an action of a kind the program does not know (only a damaged project
// file brings one) still keeps an entry at its own index.
std::string listEntry(const BriefingAction& a)
{
    switch (a.Flavor) {
    case FlavorDialogue:
        return shown("Dialogue (" + part(a.Cut) + ", " + part(a.Text) + ")");
    case FlavorObjective:
        return shown("Objective (" + part(a.Caption) + ", " + decimal(a.X) + ", " + decimal(a.Y) + ")");
    case FlavorWait:
        return "Wait (" + decimal(a.Timer) + " seconds)";
    default:
        return "Unknown (" + decimal(a.Flavor) + ")";
    }
}

// Every entry is one line of one height: a line break in a text (CR LF, or a lone CR or LF that a
// project file may hold) shows as a mark instead of starting a second line.
QString entryText(const std::string& entry)
{
    static const QChar Mark(0x21B5);  // ↵
    QString text = fromCp1252(entry);
    text.replace(QStringLiteral("\r\n"), Mark);
    text.replace(QChar('\r'), Mark);
    text.replace(QChar('\n'), Mark);
    return text;
}

}  // namespace

void frmMain::ListActions()
{
    {
        // Emptying and filling the list passes through other selections; only the final one counts.
        const QSignalBlocker quiet(lstActions_);
        lstActions_->clear();
        for (int i = 0; i <= document_.LastAction; ++i)
            lstActions_->addItem(entryText(listEntry(document_.Actions[i])));
        lstActions_->setCurrentRow(document_.CurAction);
    }
    // Selecting from code is handled as the user's selection is, before the list goes on.
    lstActions_Click();
    showMissionTexts();
    applyButtonRule();
}

void frmMain::lstActions_Click()
{
    const int row = lstActions_->currentRow();
    if (row < 0)
        return;
    document_.CurAction = static_cast<std::uint8_t>(row);
    DispAction(document_.CurAction);
    cmdUp_->setEnabled(document_.CurAction > 0);
    cmdDown_->setEnabled(document_.CurAction < document_.LastAction);
}

void frmMain::applyButtonRule()
{
    cmdDelete_->setEnabled(document_.LastAction > 0);
    cmdUp_->setEnabled(document_.CurAction > 0);
    cmdDown_->setEnabled(document_.CurAction < document_.LastAction);
}

// Add rebuilds the list even when the table is full; the others leave everything as it was when
// the document refuses them, as their buttons are disabled in those states.
void frmMain::cmdAdd_Click()
{
    document_.AddAction();
    ListActions();
}

void frmMain::cmdDelete_Click()
{
    if (document_.DeleteAction())
        ListActions();
}

void frmMain::cmdUpdate_Click() { ListActions(); }

void frmMain::cmdUp_Click()
{
    if (document_.BumpUp())
        ListActions();
}

void frmMain::cmdDown_Click()
{
    if (document_.BumpDown())
        ListActions();
}

}  // namespace veltrin
