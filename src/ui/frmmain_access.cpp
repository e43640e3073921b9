// Screen readers on the main window: the names and descriptions they give the controls, since most
// of the window's boxes have no label beside them.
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
    for (QAbstractButton* option : group->buttons()) {
        option->setAccessibleName(option->text());
        option->setAccessibleDescription(choice);
    }
}

}  // namespace

// Tab visits the controls in the order they are built: the list and its buttons, the mission
// texts, then the action editor; the map takes the mouse only. (Qt 6.4's setTabOrder split the
// focus chain of these controls, so the order is not set after the fact.)
void frmMain::describeControls()
{
    describe(lstActions_, "Actions",
             "The briefing's actions in order; the selected one is edited below the map");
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

}  // namespace veltrin
