// Building the main window: every control at its fixed place in the 586 x 454 client area with the
// names a screen reader gives it, the menus with their items' handlers, and the one place where
// the controls' signals meet their handlers.
#include "ui/frmmain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/boxspelling.h"
#include "ui/frmcheck.h"
#include "ui/frmfile.h"
#include "ui/maparea.h"
#include "ui/pictures.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

namespace veltrin {

namespace {

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

// Most of the window's controls have no label beside them, so each gets a name (and where that
// is not enough, a description) for screen readers.
template <typename Control>
Control* described(Control* control, const char* name, const char* description = nullptr)
{
    control->setAccessibleName(name);
    if (description)
        control->setAccessibleDescription(description);
    return control;
}

QPushButton* addButton(QWidget* parent, const char* name, const char* caption, QRect at,
                       const char* accessibleName, const char* description)
{
    auto* button = named(new QPushButton(caption, parent), name);
    described(button, accessibleName, description);
    button->setGeometry(at);
    return button;
}

// The warning must be read whole on its one line: where the system's font runs wider than the
// one the window was designed with, the label takes a smaller size. It is fitted when its tab is
// first shown, not at the start, since measuring another font size loads the font anew.
// The width of a text grows with the font's size, so one measurement gives the size to try first.
class OneLineLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!fitted_) {
            fitted_ = true;
            fit();
        }
        QLabel::showEvent(event);
    }

private:
    void fit()
    {
        QFont font = this->font();
        const int advance = QFontMetrics(font).horizontalAdvance(text());
        if (advance <= width())
            return;
        font.setPointSizeF(std::max(6.0, std::floor(font.pointSizeF() * width() / advance * 2) / 2));
        while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text()) > width())
            font.setPointSizeF(font.pointSizeF() - 0.5);
        setFont(font);
    }

    bool fitted_ = false;
};

// The action list gives every entry the size of one, which the toolkit measures on the last
// entry; measured here on the widest instead, so that the list scrolls sideways to the end of
// every entry whichever is last (a short wait at the end cut every entry at the list's edge).
// The widest is found by adding up the advances of the characters, each measured once, since
// measuring 256 long entries whole takes longer than a frame.
class WidestEntrySize : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QAbstractItemModel* model = index.model();
        if (!model)
            return QStyledItemDelegate::sizeHint(option, index);
        std::array<int, 256> latin;
        latin.fill(-1);
        QHash<char16_t, int> others;
        const auto advanceOf = [&](QChar c) {
            if (c.unicode() < latin.size()) {
                int& known = latin[c.unicode()];
                if (known < 0)
                    known = option.fontMetrics.horizontalAdvance(c);
                return known;
            }
            auto known = others.find(c.unicode());
            if (known == others.end())
                known = others.insert(c.unicode(), option.fontMetrics.horizontalAdvance(c));
            return *known;
        };
        int widest = index.row();
        qint64 widestAdvance = -1;
        for (int row = 0; row < model->rowCount(index.parent()); ++row) {
            qint64 advance = 0;
            for (const QChar c : model->index(row, 0, index.parent()).data().toString())
                advance += advanceOf(c);
            if (advance > widestAdvance) {
                widestAdvance = advance;
                widest = row;
            }
        }
        return QStyledItemDelegate::sizeHint(option, model->index(widest, 0, index.parent()));
    }
};

// A vertical line of the divider between the window's two halves.
void addLine(QWidget* parent, const char* name, int x, const QColor& colour)
{
    auto* line = named(new QWidget(parent), name);
    line->setGeometry(x, 2, 1, 453);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
}

// Three option buttons 0-2 in one group, the first selected as the window's design has it. Each
// is named by its caption and described by the choice it belongs to.
QButtonGroup* addOptions(QWidget* owner, TabContainer* tabs, int tab, const char* name,
                         const std::array<const char*, 3>& captions, int x,
                         const std::array<int, 3>& tops, QSize size, const char* choice)
{
    auto* group = named(new QButtonGroup(owner), name);
    for (int i = 0; i < 3; ++i) {
        auto* option = tabs->add<QRadioButton>(tab, QRect(QPoint(x, tops[static_cast<std::size_t>(i)]), size),
                                               captions[static_cast<std::size_t>(i)]);
        option->setObjectName(QString(name) + QString::number(i));
        option->setAccessibleName(option->text());
        option->setAccessibleDescription(choice);
        group->addButton(option, i);
    }
    group->button(0)->setChecked(true);
    return group;
}

}  // namespace

frmMain::frmMain(Platform* platform, SessionOptions options, QWidget* parent)
    : QMainWindow(parent), platform_(platform ? *platform : ownPlatform_)
{
    setObjectName("frmMain");
    session_ = new BriefingSession(document_, platform_, std::move(options), this);
    showTitle();
    setAcceptDrops(true);

    auto* client = named(new QWidget(this), "client");
    client->setFixedSize(ClientWidth, ClientHeight);
    // The controls' places were laid out for an 8-point font: the system's family at that size
    // fits the 19-pixel boxes and the six captions of the action editor's tabs.
    QFont controls = client->font();
    controls.setPointSize(8);
    client->setFont(controls);
    setCentralWidget(client);
    buildLeftHalf(client);
    buildRightHalf(client);
    buildActionPanel(client);
    setUpHistory();
    setUpWritingAids();
    buildMenus();
    // Nothing reacts to a change of size, so the window keeps the one size its contents give it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connectSignals();
    // The start's document is in its initial state already (one blank action, selected); the
    // window shows it once it is complete.
}

void frmMain::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
    // The window is on the screen now (the toolkit maps it before it returns): what no one sees
    // yet is built before the window's first paint, which comes from the event loop.
    if (visible)
        completeWindow();
}

void frmMain::completeWindow()
{
    if (complete_)
        return;
    complete_ = true;
    buildPagesBehindTabs();
    fillMenus();
    ListActions();
    DispAction(document_.CurAction);
}

frmMain::~frmMain()
{
    // The chooser, the check and the preview have no owner, so nothing else ends them with the
    // window they work on.
    delete chooser_.data();
    delete check_.data();
    delete preview_.data();
    // The session (with the history) and the text boxes go with the window's children, after
    // this destructor: what they tell then must not reach a window that is no frmMain any more.
    delete session_;
    session_ = nullptr;
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Tab visits the controls in the order they are built: the list and its buttons, the mission
// texts, then the action editor; the map takes the mouse only. (Qt 6.4's setTabOrder split the
// focus chain of these controls, so the order is set after the fact only for the two mission
// texts built once the window is shown, which are single boxes.)
void frmMain::buildLeftHalf(QWidget* client)
{
    lstActions_ = described(named(new QListWidget(client), "lstActions"), "Actions",
                            "The briefing's actions in order; the selected one is edited below the map");
    lstActions_->setGeometry(0, 2, 202, 251);
    // Every entry is one line of the same height: measuring one stands for all 256.
    lstActions_->setUniformItemSizes(true);
    lstActions_->setItemDelegate(new WidestEntrySize(lstActions_));
    cmdAdd_ = addButton(client, "cmdAdd", "Add", {206, 2, 106, 29}, "Add action",
                        "Adds a blank action behind the last one");
    cmdDelete_ = addButton(client, "cmdDelete", "Delete", {206, 33, 106, 29}, "Delete action",
                           "Deletes the selected action");
    cmdUpdate_ = addButton(client, "cmdUpdate", "Update", {206, 65, 106, 29}, "Update list",
                           "Shows the latest edits in the list of actions");
    cmdUp_ = addButton(client, "cmdUp", "Bump Up", {205, 190, 106, 29}, "Bump up",
                       "Moves the selected action one place up");
    cmdDown_ = addButton(client, "cmdDown", "Bump Down", {205, 223, 106, 29}, "Bump down",
                         "Moves the selected action one place down");

    tabExtra_ = described(named(new TabContainer(client), "tabExtra"), "Mission texts");
    tabExtra_->setGeometry(0, 262, 312, 192);
    tabExtra_->addPage("Description");
    tabExtra_->addPage("Victory");
    tabExtra_->addPage("Defeat");
    txtTerrain_ = described(named(tabExtra_->add<LineBox>(0, {3, 24, 304, 19}), "txtTerrain"), "Terrain",
                            "One line about the terrain, for the map description");
    txtDescription_ = described(named(tabExtra_->add<LinesBox>(0, {4, 45, 304, 143}), "txtDescription"),
                                "Map description");
    tabExtra_->setCurrentIndex(0);
    txtDescription_->setShownOnlyInFront(true);

    addLine(client, "Line1", 314, QColor(128, 128, 128));
    addLine(client, "Line2", 315, Qt::white);
}

void frmMain::buildRightHalf(QWidget* client)
{
    imgMap_ = described(named(new MapArea(client), "imgMap"), "Map",
                        "Press or drag on the map to place the selected objective");
    imgMap_->move(325, 3);
    imgObjective_ = described(imgMap_->marker(), "Objective marker");

    // The marker pictures, one per colour, held by images that are never shown. Each is drawn
    // when a shown marker of its colour first asks for it.
    const std::array<QPoint, 3> places{QPoint(238, 101), QPoint(278, 100), QPoint(278, 138)};
    for (int i = 0; i < 3; ++i) {
        auto* ref = new QLabel(client);
        ref->setObjectName(QString("refObjective") + QString::number(i));
        ref->setGeometry(QRect(places[static_cast<std::size_t>(i)], QSize(MarkerSize, MarkerSize)));
        ref->hide();
        refObjective_[static_cast<std::size_t>(i)] = ref;
    }
}

QPixmap frmMain::markerOf(int color)
{
    QLabel* ref = refObjective_[static_cast<std::size_t>(color)];
    if (ref->pixmap().isNull())
        ref->setPixmap(markerPicture(color));
    return ref->pixmap();
}

void frmMain::setMarkerColor(int color)
{
    markerColor_ = color;
    if (!imgObjective_->isHidden())
        imgObjective_->setPixmap(markerOf(color));
}

void frmMain::setMarkerVisible(bool visible)
{
    if (visible)
        imgObjective_->setPixmap(markerOf(markerColor_));
    imgObjective_->setVisible(visible);
}

void frmMain::buildActionPanel(QWidget* client)
{
    tabAction_ = described(named(new TabContainer(client), "tabAction"), "Action editor");
    tabAction_->setGeometry(317, 262, 269, 192);
    for (const char* caption : {"Flavor", "Caption", "Text", "Face", "Objective", "Timer"})
        tabAction_->addPage(caption);

    optFlavor_ = addOptions(this, tabAction_, 0, "optFlavor", {"Dialogue", "Objective", "Wait"}, 12,
                            {35, 52, 69}, {200, 13}, "Kind of action");

    tabAction_->setCurrentIndex(0);

    // A short tip for every control of the panel, the map above it included; those behind the
    // tabs get theirs as they are built.
    const std::pair<QWidget*, const char*> tips[] = {
        {optFlavor_->button(0), "A line spoken by a character"},
        {optFlavor_->button(1), "An objective, placed on the map"},
        {optFlavor_->button(2), "A pause"},
        {imgMap_, "Press or drag to place the objective"},
    };
    for (const auto& [control, tip] : tips)
        control->setToolTip(tip);
}

void frmMain::buildPagesBehindTabs()
{
    txtVictory_ = described(named(tabExtra_->add<LinesBox>(1, {4, 25, 304, 163}), "txtVictory"),
                            "Victory text", "The diary's text for a won mission");
    txtDefeat_ = described(named(tabExtra_->add<LinesBox>(2, {4, 25, 304, 163}), "txtDefeat"),
                           "Defeat text", "The diary's text for a lost mission");
    for (LinesBox* box : {txtVictory_, txtDefeat_})
        box->setShownOnlyInFront(true);
    // Tab visits them where their pages lie, after the description; the action editor's controls
    // are built after every other control, so they come last as their pages do.
    setTabOrder(txtDescription_, txtVictory_);
    setTabOrder(txtVictory_, txtDefeat_);

    txtCaption_ = described(named(tabAction_->add<LineBox>(1, {8, 31, 252, 19}), "txtCaption"),
                            "Objective caption");

    txtText_ = described(named(tabAction_->add<LinesBox>(2, {8, 31, 252, 132}), "txtText"), "Text",
                         "What the speaker says, or the objective's text, on one line");
    auto* warning = named(tabAction_->add<OneLineLabel>(2, {4, 169, 261, 17},
                                                        "Warning:  Do NOT start new lines manually (with enter)"),
                          "Label1");
    warning->setAlignment(Qt::AlignCenter);

    // Its name follows the slot it shows.
    cmdSlot_ = named(tabAction_->add<QPushButton>(3, {6, 27, 85, 56}, "Slot 0"), "cmdSlot");
    cmdSlot_->setAccessibleDescription("The speaker's face slot; press for the next slot");
    txtCut_ = described(named(tabAction_->add<LineBox>(3, {98, 31, 162, 19}), "txtCut"), "Face animation");
    txtSound_ = described(named(tabAction_->add<LineBox>(3, {98, 58, 162, 19}), "txtSound"), "Sound",
                          "The sound file played with the line");

    optColor_ = addOptions(this, tabAction_, 4, "optColor", {"Green", "Yellow", "Red"}, 9,
                           {30, 47, 65}, {249, 16}, "Marker colour");

    txtTimer_ = described(named(tabAction_->add<LineBox>(5, {7, 27, 78, 19}), "txtTimer"), "Timer (seconds)",
                          "The length of the wait, 0 to 32000 seconds");

    // The two file boxes say in grey what belongs in them while they are empty.
    txtCut_->setPlaceholderText("Face file, e.g. PARKER_1.CUT");
    txtSound_->setPlaceholderText("Sound file, e.g. line01.wav");
    const std::pair<QWidget*, const char*> tips[] = {
        {txtCaption_, "The objective's caption"},
        {txtText_, "What is said, or the objective's text; keep it on one line"},
        {warning, "Keep each text on one line: press no Enter in it"},
        {cmdSlot_, "The face slot the speaker appears in; press for the next"},
        {txtCut_, "The face animation file (e.g. PARKER_1.CUT) shown while the line is spoken"},
        {txtSound_, "The sound file played with the line"},
        {optColor_->button(0), "A green marker"},
        {optColor_->button(1), "A yellow marker"},
        {optColor_->button(2), "A red marker"},
        {txtTimer_, "The length of the pause in seconds, 0 to 32000"},
    };
    for (const auto& [control, tip] : tips)
        control->setToolTip(tip);

    wireBox(txtVictory_, &frmMain::txtVictory_Change);
    wireBox(txtDefeat_, &frmMain::txtDefeat_Change);
    wireBox(txtCaption_, &frmMain::txtCaption_Change, true);
    wireBox(txtText_, &frmMain::txtText_Change);
    wireBox(txtCut_, &frmMain::txtCut_Change, false);
    wireBox(txtSound_, &frmMain::txtSound_Change, false);
    wireBox(txtTimer_, &frmMain::txtTimer_Change, false);
    // idClicked comes from the user's clicks only; DispAction runs the handler itself when it
    // changes the selected option. The change is told once the handler has run.
    connect(optColor_, &QButtonGroup::idClicked, this, &frmMain::optColor_Click);
    connect(optColor_, &QButtonGroup::idClicked, this, &frmMain::documentChanged);
    connect(cmdSlot_, &QPushButton::clicked, this, &frmMain::cmdSlot_Click);
    connect(cmdSlot_, &QPushButton::clicked, this, &frmMain::documentChanged);
}

frmMain::Place frmMain::placeOf(const Field& field) const
{
    if (field.isMissionText()) {
        const Place texts[] = {
            {tabExtra_, 0, txtTerrain_},      // Terrain
            {tabExtra_, 0, txtDescription_},  // Description
            {tabExtra_, 1, txtVictory_},      // Victory
            {tabExtra_, 2, txtDefeat_},       // Defeat
        };
        return texts[static_cast<int>(field.text)];
    }
    const Place actionFields[] = {
        {tabAction_, 0, optFlavor_->checkedButton()},  // Flavor
        {tabAction_, 1, txtCaption_},                  // Caption
        {tabAction_, 2, txtText_},                     // Text
        {tabAction_, 3, cmdSlot_},                     // Slot
        {tabAction_, 3, txtCut_},                      // Cut
        {tabAction_, 3, txtSound_},                    // Sound
        {tabAction_, 4, optColor_->checkedButton()},   // Color
        {tabAction_, 5, txtTimer_},                    // Timer
        {tabAction_, 4, optColor_->checkedButton()},   // Position
    };
    return actionFields[static_cast<int>(field.field)];
}

void frmMain::buildMenus()
{
    // The menu bar with its captions is on the screen from the start; the items in the menus come
    // with the window's completion (fillMenus), before any key or click can reach them.
    menus_ = {named(menuBar()->addMenu("&File"), "mnuFile"), named(menuBar()->addMenu("&Edit"), "mnuEdit"),
              named(menuBar()->addMenu("&Briefing"), "mnuBriefing")};
    QAction* about = named(menuBar()->addAction("&About"), "mnuAbout");
    connect(about, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::fillMenus()
{
    // Each item runs its handler from the moment it is made; the Edit menu's items run the
    // commands of the buttons of the same name.
    using Handler = void (frmMain::*)();
    const auto item = [this](QMenu* menu, const char* name, const char* caption, Handler handler,
                             const QKeySequence& shortcut = {}) {
        QAction* action = named(menu->addAction(caption), name);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    auto [file, edit, briefing] = menus_;
    item(file, "mnuNew", "New", &frmMain::mnuNew_Click);
    item(file, "mnuOpen", "Open", &frmMain::mnuOpen_Click);
    mnuRecent_ = named(file->addMenu("Open Recent"), "mnuRecent");
    connect(mnuRecent_, &QMenu::aboutToShow, this, &frmMain::fillRecentMenu);
    // Its keys work with the menu closed too, so the menu is filled once the window is on the
    // screen (showEvent), not only when it opens.
    item(file, "mnuSave", "Save", &frmMain::mnuSave_Click, Qt::CTRL | Qt::Key_S);
    named(file->addSeparator(), "mnuSep1");
    item(file, "mnuImport", "Import Map", &frmMain::mnuImport_Click);
    QMenu* compile = named(file->addMenu("Compile"), "mnuCompile");
    item(compile, "mnuBrfOnly", "Briefing", &frmMain::mnuBrfOnly_Click);
    item(compile, "mnuTEMOnly", "Description", &frmMain::mnuTEMOnly_Click);
    item(compile, "mnuDSCOnly", "Diary", &frmMain::mnuDSCOnly_Click);
    item(compile, "mnuCompileAll", "All", &frmMain::mnuCompileAll_Click, Qt::CTRL | Qt::Key_D);
    item(file, "mnuRecordingScript", "Export Recording Script...", &frmMain::mnuRecordingScript_Click);
    named(file->addSeparator(), "mnuSep2");
    item(file, "mnuExit", "Exit", &frmMain::mnuExit_Click);

    // Named after the step they take back or again ("Undo Delete"), greyed when there is none.
    mnuUndo_ = named(history()->createUndoAction(edit, "Undo"), "mnuUndo");
    mnuUndo_->setShortcut(Qt::CTRL | Qt::Key_Z);
    edit->addAction(mnuUndo_);
    mnuRedo_ = named(history()->createRedoAction(edit, "Redo"), "mnuRedo");
    mnuRedo_->setShortcuts({Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
    edit->addAction(mnuRedo_);
    named(edit->addSeparator(), "mnuSepUndo");
    item(edit, "mnuAdd", "Add", &frmMain::cmdAdd_Click);
    // A text box with the focus takes Del for itself (Qt's shortcut override): there the key
    // deletes characters, everywhere else it deletes the selected action.
    item(edit, "mnuDelete", "Delete", &frmMain::cmdDelete_Click, Qt::Key_Delete);
    named(edit->addSeparator(), "mnuSep3");
    item(edit, "mnuUp", "Bump Up", &frmMain::cmdUp_Click);
    item(edit, "mnuDown", "Bump Down", &frmMain::cmdDown_Click);
    named(edit->addSeparator(), "mnuSepFind");
    item(edit, "mnuFind", "Find...", &frmMain::mnuFind_Click, Qt::CTRL | Qt::Key_F);
    item(edit, "mnuFindNext", "Find Next", &frmMain::mnuFindNext_Click, Qt::Key_F3);
    item(edit, "mnuFindPrevious", "Find Previous", &frmMain::mnuFindPrevious_Click, Qt::SHIFT | Qt::Key_F3);
    item(edit, "mnuReplace", "Replace...", &frmMain::mnuReplace_Click, Qt::CTRL | Qt::Key_H);

    // The check and the preview are windows of their own beside this one: their keys reach them
    // from either, as the user works in both.
    for (QAction* shortcut : {item(briefing, "mnuCheck", "Check", &frmMain::mnuCheck_Click, Qt::Key_F7),
                              item(briefing, "mnuPreview", "Preview", &frmMain::mnuPreview_Click, Qt::Key_F5)})
        shortcut->setShortcutContext(Qt::ApplicationShortcut);
    item(briefing, "mnuPreviewMission", "Preview Mission...", &frmMain::mnuPreviewMission_Click);
    named(briefing->addSeparator(), "mnuSepVoices");
    item(briefing, "mnuNameSounds", "Name Sounds...", &frmMain::mnuNameSounds_Click);
    item(briefing, "mnuScratchVoices", "Make Scratch Voices", &frmMain::mnuScratchVoices_Click);
    buildLanguageMenu(briefing);
}

void frmMain::connectSignals()
{
    connect(lstActions_, &QListWidget::currentRowChanged, this, &frmMain::lstActions_Click);
    // A click on the entry already selected changes no row, yet is handled as any click is: the
    // action shown anew, the Flavor tab in front. (A click on another entry is handled once more
    // for the row it has just selected, which shows the same.)
    connect(lstActions_, &QListWidget::itemClicked, this, &frmMain::lstActions_Click);
    // The list always shows the selected action: a click on the empty part of the list or a
    // Ctrl+click would otherwise take the highlight away while CurAction stays.
    connect(lstActions_, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* current = lstActions_->currentItem(); current && !current->isSelected())
            current->setSelected(true);
    });

    connect(cmdAdd_, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmMain::cmdDelete_Click);
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmMain::cmdUpdate_Click);
    connect(cmdUp_, &QPushButton::clicked, this, &frmMain::cmdUp_Click);
    connect(cmdDown_, &QPushButton::clicked, this, &frmMain::cmdDown_Click);

    // The menus' items are wired where fillMenus makes them.

    // Each signal that reaches a handler that stores into the document tells of the change once
    // that handler has run (connections run in the order they were made); ListActions tells of
    // its own. The controls behind the tabs are wired as they are built (buildPagesBehindTabs).

    // idClicked comes from the user's clicks only; DispAction runs the handler itself when it
    // changes the selected option.
    connect(optFlavor_, &QButtonGroup::idClicked, this, &frmMain::optFlavor_Click);
    connect(optFlavor_, &QButtonGroup::idClicked, this, &frmMain::documentChanged);

    wireBox(txtTerrain_, &frmMain::txtTerrain_Change, true);
    wireBox(txtDescription_, &frmMain::txtDescription_Change);
    // The mission texts' boxes hold their texts only while their page is in front.
    connect(tabExtra_, &QTabWidget::currentChanged, this, [this] {
        ++showing_;
        showMissionTexts();
        --showing_;
    });

    connect(imgMap_, &MapArea::mouseDown, this, &frmMain::imgMap_MouseDown);
    connect(imgMap_, &MapArea::mouseDown, this, &frmMain::documentChanged);
    connect(imgMap_, &MapArea::mouseMove, this, &frmMain::imgMap_MouseMove);
    connect(imgMap_, &MapArea::mouseMove, this, &frmMain::documentChanged);
}

void frmMain::wireBox(LineBox* box, void (frmMain::*changed)(), bool spelt)
{
    routeUndoOfBox(box);
#ifdef VELTRIN_HAVE_SPELLING
    if (spelt)
        spelling_->watch(box);
#else
    (void)spelt;
#endif
    // textChanged comes at once for typed and for set texts alike, which the panel relies on.
    connect(box, &QLineEdit::textChanged, this, changed);
    connect(box, &QLineEdit::textChanged, this, &frmMain::documentChanged);
}

void frmMain::wireBox(LinesBox* box, void (frmMain::*changed)())
{
    routeUndoOfBox(box);
#ifdef VELTRIN_HAVE_SPELLING
    spelling_->watch(box);
#endif
    connect(box, &QPlainTextEdit::textChanged, this, changed);
    connect(box, &QPlainTextEdit::textChanged, this, &frmMain::documentChanged);
}

void frmMain::setMapPicture(const QPixmap& picture)
{
    imgMap_->setPicture(picture);
    if (preview_)
        preview_->setMap(picture);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // What the window needs only once it is on the screen comes right after its first show: the
    // icon, drawn in five sizes that the window system takes at once; the recent projects, read
    // from the settings file; the recovery file's lock, written to the disk and synced.
    if (!shownOnce_) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, [this] {
            setWindowIcon(programIcon());
            fillRecentMenu();
            session_->claimRecovery();
        });
    }
}

}  // namespace veltrin
