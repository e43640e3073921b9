// The action list of the main window: rebuilding it, following its selection, the button rule,
// and the commands of its buttons (which the Edit menu's items run too).
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "document/edits.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/listentry.h"

namespace veltrin {

void frmMain::ListActions()
{
    completeWindow();
    // What the rebuild stores back into the document is no edit of the user's.
    ++showing_;
    {
        // Emptying and filling the list passes through other selections; only the final one counts.
        const QSignalBlocker quiet(lstActions_);
        lstActions_->clear();
        for (int i = 0; i <= document_.LastAction; ++i)
            lstActions_->addItem(listEntry(document_.Actions[i]));
        lstActions_->setCurrentRow(document_.CurAction);
    }
    // The preview's steps name actions by their place in the list, which a list edit changes:
    // it is timed anew at once, before the selection moves it.
    if (preview_)
        preview_->retimeNow();
    // Selecting from code is handled as the user's selection is, before the list goes on.
    lstActions_Click();
    showMissionTexts();
    applyButtonRule();
    --showing_;
    const bool told = std::exchange(toldPreview_, true);
    emit documentChanged();
    toldPreview_ = told;
}

void frmMain::lstActions_Click()
{
    const int row = lstActions_->currentRow();
    if (row < 0)
        return;
    document_.CurAction = static_cast<std::uint8_t>(row);
    const ActionNumbers shown = ActionNumbers::of(document_.current());
    DispAction(document_.CurAction);
    // Showing pulls a wait outside what the panel holds into range, which changes the document.
    if (showing_ == 0 && !(ActionNumbers::of(document_.current()) == shown))
        emit documentChanged();
    applyButtonRule();
    if (preview_)
        preview_->followAction(document_.CurAction);
}

void frmMain::applyButtonRule()
{
    enableCommand(cmdDelete_, document_.LastAction > 0);
    enableCommand(cmdUp_, document_.CurAction > 0);
    enableCommand(cmdDown_, document_.CurAction < document_.LastAction);
}

// A button that the rule disables while it has the focus (pressed from the keyboard, Bump Up at
// the top) hands the focus to the list its command acted on. The toolkit would pass it on to the
// next control in the Tab order, and the next press of the same key would run that one: Bump Down
// after Bump Up, moving the action back.
void frmMain::enableCommand(QPushButton* button, bool enabled)
{
    if (!enabled && button->window()->focusWidget() == button)
        lstActions_->setFocus(Qt::OtherFocusReason);
    button->setEnabled(enabled);
}

// Add rebuilds the list even when the table is full; the others leave everything as it was when
// the document refuses them, as their buttons are disabled in those states.
void frmMain::cmdAdd_Click()
{
    const std::uint8_t selected = document_.CurAction;
    const bool added = document_.AddAction();
    ListActions();
    if (added)
        record(addedStep(document_, stepShower(), selected));
}

void frmMain::cmdDelete_Click()
{
    const std::uint8_t selected = document_.CurAction;
    BriefingAction removed = document_.current();
    if (!document_.DeleteAction())
        return;
    ListActions();
    record(deletedStep(document_, stepShower(), selected, std::move(removed)));
}

void frmMain::cmdUpdate_Click() { ListActions(); }

void frmMain::cmdUp_Click()
{
    const std::uint8_t selected = document_.CurAction;
    if (!document_.BumpUp())
        return;
    ListActions();
    record(bumpedStep(document_, stepShower(), true, selected));
}

void frmMain::cmdDown_Click()
{
    const std::uint8_t selected = document_.CurAction;
    if (!document_.BumpDown())
        return;
    ListActions();
    record(bumpedStep(document_, stepShower(), false, selected));
}

}  // namespace veltrin
