// The action list of the main window: rebuilding it, following its selection, the button rule,
// and the commands of its buttons (which the Edit menu's items run too).
#include <QListWidget>
#include <QPushButton>

#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/listentry.h"

namespace veltrin {

void frmMain::ListActions()
{
    {
        // Emptying and filling the list passes through other selections; only the final one counts.
        const QSignalBlocker quiet(lstActions_);
        lstActions_->clear();
        for (int i = 0; i <= document_.LastAction; ++i)
            lstActions_->addItem(fromCp1252(listEntry(document_.Actions[i])));
        lstActions_->setCurrentRow(document_.CurAction);
    }
    // Selecting from code is handled as the user's selection is, before the list goes on.
    lstActions_Click();
    showMissionTexts();
    applyButtonRule();
    emit documentChanged();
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
