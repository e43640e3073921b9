// The action editor panel: showing an action, storing each edit into the selected action, the
// timer box's corrections, the map marker, and the mission text boxes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "platform/numbers.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/maparea.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

namespace veltrin {

namespace {

constexpr int TimerLimit = 32000;

// Which tabs 1-5, whether the map takes the mouse and whether the marker shows, by kind of action.
struct KindView {
    std::array<bool, 5> tabs;  // Caption, Text, Face, Objective, Timer
    bool mapTakesMouse;
    bool markerVisible;
};

constexpr std::array<KindView, 3> KindViews{{
    {{false, true, true, false, false}, false, false},  // dialogue
    {{true, true, false, true, false}, true, true},     // objective
    {{false, false, false, false, true}, false, false}, // wait
}};

QString slotCaption(std::uint8_t slot) { return QString::fromStdString("Slot " + decimal(slot)); }

// Selects the option of that index and, when that changes the selection, runs its handler at
// once, as a click would. There is no option for an index above 2 (only a damaged project file
// brings one): then the options stay as they are.
template <typename Handler>
void selectOption(QButtonGroup* group, std::uint8_t index, Handler&& clicked)
{
    QAbstractButton* option = group->button(index);
    if (!option || option->isChecked())
        return;
    option->setChecked(true);
    clicked(index);
}

}  // namespace

void frmMain::DispAction(std::uint8_t index)
{
    // What shows the document before the window's first show completes the window first.
    completeWindow();
    // What showing stores back into the document is no edit of the user's.
    ++showing_;
    const BriefingAction& a = document_.Actions[index];

    selectOption(optFlavor_, a.Flavor, [this](int i) { optFlavor_Click(i); });
    tabAction_->setCurrentIndex(0);
    // A kind the program does not know leaves the tabs, the map and the marker as they were.
    if (a.Flavor < KindViews.size()) {
        const KindView& view = KindViews[a.Flavor];
        for (int tab = 1; tab <= 5; ++tab)
            tabAction_->setTabEnabled(tab, view.tabs[static_cast<std::size_t>(tab - 1)]);
        imgMap_->setEnabled(view.mapTakesMouse);
        setMarkerVisible(view.markerVisible);
    }

    txtCaption_->showText(a.Caption);
    txtText_->showText(a.Text);
    showSlot(a.Slot);
    txtCut_->showText(a.Cut);
    txtSound_->showText(a.Sound);
    selectOption(optColor_, a.Color, [this](int i) { optColor_Click(i); });
    txtTimer_->setText(QString::fromStdString(decimal(a.Timer)));
    imgObjective_->move(a.X - 16, a.Y - 16);
    showMissionTexts();
    --showing_;
}

void frmMain::showMissionTexts()
{
    txtTerrain_->showText(document_.TerrainText);
    txtDescription_->showText(document_.DescriptionText);
    txtVictory_->showText(document_.VictoryText);
    txtDefeat_->showText(document_.DefeatText);
}

void frmMain::optFlavor_Click(int index)
{
    recordNumbers(ActionField::Flavor, 0, [&] {
        // The fields the new kind does not use keep their values.
        document_.current().Flavor = static_cast<std::uint8_t>(index);
        DispAction(document_.CurAction);
    });
}

void frmMain::optColor_Click(int index)
{
    recordNumbers(ActionField::Color, 0, [&] {
        document_.current().Color = static_cast<std::uint8_t>(index);
        setMarkerColor(index);
    });
}

void frmMain::cmdSlot_Click()
{
    recordNumbers(ActionField::Slot, 0, [&] {
        // 0, 1, 2, 0, ...; a slot above 2 from a project file counts on and wraps after 255.
        std::uint8_t& slot = document_.current().Slot;
        ++slot;
        if (slot == 3)
            slot = 0;
        showSlot(slot);
    });
}

void frmMain::showSlot(std::uint8_t slot)
{
    cmdSlot_->setText(slotCaption(slot));
    // A screen reader names the button with its purpose and the slot it shows.
    cmdSlot_->setAccessibleName("Face " + slotCaption(slot).toLower());
}

// Each text box stores the user's edit into the document at every change (a multi-line box only
// what changed, where it can), straight double quotes turned into typographic ones first; the
// change is kept as a step of the history.
void frmMain::txtCaption_Change()
{
    recordText(selectedField(ActionField::Caption), txtCaption_, [&] { txtCaption_->storeEdit(document_.current().Caption); });
}
void frmMain::txtText_Change()
{
    recordText(selectedField(ActionField::Text), txtText_, [&] { txtText_->storeEdit(document_.current().Text); });
}
void frmMain::txtCut_Change()
{
    recordText(selectedField(ActionField::Cut), txtCut_, [&] { txtCut_->storeEdit(document_.current().Cut); });
}
void frmMain::txtSound_Change()
{
    recordText(selectedField(ActionField::Sound), txtSound_, [&] { txtSound_->storeEdit(document_.current().Sound); });
}
void frmMain::txtTerrain_Change()
{
    recordText(Field::of(MissionText::Terrain), txtTerrain_, [&] { txtTerrain_->storeEdit(document_.TerrainText); });
}
void frmMain::txtDescription_Change()
{
    recordText(Field::of(MissionText::Description), txtDescription_,
               [&] { txtDescription_->storeEdit(document_.DescriptionText); });
}
void frmMain::txtVictory_Change()
{
    recordText(Field::of(MissionText::Victory), txtVictory_, [&] { txtVictory_->storeEdit(document_.VictoryText); });
}
void frmMain::txtDefeat_Change()
{
    recordText(Field::of(MissionText::Defeat), txtDefeat_, [&] { txtDefeat_->storeEdit(document_.DefeatText); });
}

void frmMain::txtTimer_Change()
{
    recordNumbers(ActionField::Timer, 0, [this] { storeTimer(); });
}

void frmMain::storeTimer()
{
    // The text is read three times with the box corrected between the reads. A correction runs
    // this handler again for "0" or "32000", which corrects nothing and stores that value; the
    // outer run then reads the corrected text and stores the same. Other text stays as typed.
    const auto read = [this] { return parseNumber(toCp1252(txtTimer_->text())); };
    auto value = read();
    if (value && *value < 0) {
        txtTimer_->setText("0");
        value = read();
    }
    if (value && *value > TimerLimit) {
        txtTimer_->setText(QString::number(TimerLimit));
        value = read();
    }
    if (!value) {
        txtTimer_->setText("0");
        document_.current().Timer = 0;
        return;
    }
    document_.current().Timer = toInt16(*value).value_or(0);
}

void frmMain::imgMap_MouseDown(Qt::MouseButtons, QPointF at)
{
    // A press and the drag that follows it are one step.
    ++gesture_;
    recordNumbers(ActionField::Position, gesture_, [&] { placeObjective(at); });
}

void frmMain::imgMap_MouseMove(Qt::MouseButtons buttons, QPointF at)
{
    // Only a drag with the left button alone moves the marker; of the buttons, left, right and
    // middle count.
    constexpr Qt::MouseButtons Counted = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if ((buttons & Counted) == Qt::LeftButton)
        recordNumbers(ActionField::Position, gesture_, [&] { placeObjective(at); });
}

void frmMain::placeObjective(QPointF at)
{
    // The map's places are single-precision numbers. Places outside the map leave the objective
    // and the marker where they were; on a press they occur only should the area ever be larger
    // than its 255 pixels.
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    if (!(x >= 0 && x <= MapArea::Side && y >= 0 && y <= MapArea::Side))
        return;
    const auto bx = toByte(x);
    const auto by = toByte(y);
    if (!bx || !by)
        return;
    BriefingAction& a = document_.current();
    a.X = *bx;
    a.Y = *by;
    imgObjective_->move(a.X - 16, a.Y - 16);
}

}  // namespace veltrin
