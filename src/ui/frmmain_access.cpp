// Keyboard and screen readers on the main window: the order in which Tab visits the controls, and
// the names a screen reader gives them (most of the window's boxes have no label beside them).
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/frmmain.h"
#include "ui/maparea.h"
#include "ui/tabcontainer.h"

namespace veltrin {

namespace {

void describe(QWidget* control, const char* name, const char* description = nullptr)
{
    control->setAccessibleName(name);
    if (description)
        control->setAccessibleDescription(description);
}

// Option buttons are named by their captions and described by the choice they belong to.
void describeOptions(QButtonGroup* group, const char* choice)
{
    for (QAbstractButton* option : group->buttons())
        describe(option, option->text().toUtf8().constData(), choice);
}

}  // namespace

void frmMain::describeControls()
{
    describe(lstActions_, "Actions", "The briefing's actions in order; the selected one is edited below the map");
    describe(cmdAdd_, "Add action", "Adds a blank action behind the last one");
    describe(cmdDelete_, "Delete action", "Deletes the selected action");
    describe(cmdUpdate_, "Update list", "Shows the latest edits in the list of actions");
    describe(cmdUp_, "Bump up", "Moves the selected action one place up");
    describe(cmdDown_, "Bump down", "Moves the selected action one place down");

    describe(tabExtra_, "Mission texts");
    describe(txtTerrain_, "Terrain", "One line about the terrain, for the map description");
    describe(txtDescription_, "Map description");
    describe(txtVictory_, "Victory text", "The diary's text for a won mission");
    describe(txtDefeat_, "Defeat text", "The diary's text for a lost mission");

    describe(imgMap_, "Map", "Press or drag on the map to place the selected objective");
    describe(imgObjective_, "Objective marker");

    describe(tabAction_, "Action editor");
    describeOptions(optFlavor_, "Kind of action");
    describe(txtCaption_, "Objective caption");
    describe(txtText_, "Text", "What the speaker says, or the objective's text, on one line");
    cmdSlot_->setAccessibleDescription("The speaker's face slot; press for the next slot");
    describe(txtCut_, "Face animation");
    describe(txtSound_, "Sound", "The sound file played with the line");
    describeOptions(optColor_, "Marker colour");
    describe(txtTimer_, "Timer (seconds)", "The length of the wait, 0 to 32000 seconds");
}

void frmMain::setTabOrders()
{
    // Top to bottom on the left, then the editor on the right; the map takes the mouse only.
    QWidget* const order[] = {
        lstActions_, cmdAdd_, cmdDelete_, cmdUpdate_, cmdUp_, cmdDown_,
        tabExtra_, txtTerrain_, txtDescription_, txtVictory_, txtDefeat_,
        tabAction_, optFlavor_->button(0), optFlavor_->button(1), optFlavor_->button(2),
        txtCaption_, txtText_, cmdSlot_, txtCut_, txtSound_,
        optColor_->button(0), optColor_->button(1), optColor_->button(2), txtTimer_,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

}  // namespace veltrin
