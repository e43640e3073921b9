// The preview window's layout, what each step shows, and playing against the steps' start times.
#include "ui/frmpreview.h"

#include <QAbstractListModel>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "preview/player.h"
#include "preview/timeline.h"
#include "ui/codepage.h"
#include "ui/picturefile.h"
#include "ui/pictures.h"
#include "ui/previewsound.h"
#include "ui/previewwidgets.h"

namespace veltrin {

namespace {

// Often enough for a smooth clock, seldom enough to cost nothing.
constexpr int TickMilliseconds = 40;

// The pause in typing after which the preview times the briefing anew.
constexpr int RetimeMilliseconds = 300;

// A tooltip shows the start of a long line: the whole of a line of 64 KB helps nobody.
constexpr int TooltipCharacters = 300;

// The objectives list shows so much of each caption and text.
constexpr int ObjectiveCharacters = 400;

const QColor Panel(30, 35, 41);
const QColor PanelText(226, 230, 234);

template <typename Control>
Control* named(Control* control, const char* name, const char* accessibleName)
{
    control->setObjectName(name);
    control->setAccessibleName(accessibleName);
    return control;
}

// A label whose text is what a screen reader says: no accessible name of its own would hide
// it. What the label is for goes into its description.
QLabel* shows(QLabel* label, const char* name, const char* description)
{
    label->setObjectName(name);
    label->setAccessibleDescription(description);
    return label;
}

// A face's name is shown on its card and over the line: so much of a long one fits there.
constexpr int NameCharacters = 64;

// A cut's name as a face's name: without its folder and extension, a long one cut short.
QString faceName(std::string_view cut)
{
    std::string_view name = cut;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    if (name.size() <= static_cast<std::size_t>(NameCharacters))
        return fromCp1252(std::string(name));
    return fromCp1252(std::string(name.substr(0, static_cast<std::size_t>(NameCharacters) - 1))) + QChar(0x2026);
}

// The start of a text, enough for a line of `length` characters however many blanks it holds.
// The code page of the briefing's texts: the source's, or the translation's being played. There is
// one preview window.
const CodePage* textPage = &sourceCodePage();

QString startOf(std::string_view text, int length)
{
    return textForWidget(std::string(text.substr(0, static_cast<std::size_t>(length) * 16)), *textPage);
}

// A text as it is, up to `length` characters and an ellipsis.
QString cut(std::string_view text, int length)
{
    QString shown = startOf(text, length);
    if (shown.size() > length)
        shown = shown.left(length - 1) + QChar(0x2026);
    return shown;
}

// On one line, for the timeline.
QString oneLine(std::string_view text, int length = 70)
{
    QString shown = startOf(text, length).simplified();
    if (shown.size() > length)
        shown = shown.left(length - 1) + QChar(0x2026);
    return shown;
}

QString seconds(Milliseconds length) { return fromCp1252(secondsText(length)); }

QString describe(const PreviewStep& s)
{
    switch (s.kind) {
    case StepKind::SelectSlot:
        return QString("Slot %1 selected").arg(s.slot);
    case StepKind::ShowFace:
        return QString("Slot %1 shows %2 (face %3)").arg(s.slot).arg(faceName(s.name)).arg(s.face);
    case StepKind::TalkFace:
        return QString("Slot %1 speaks").arg(s.slot);
    case StepKind::Text:
        return QString("%1%2%3").arg(QChar(0x201C), oneLine(s.text), QChar(0x201D));
    case StepKind::Sound:
        return QString("Sound %1%2")
            .arg(oneLine(s.name, NameCharacters))
            .arg(s.soundLength >= 0 ? " (" + seconds(s.soundLength) + ")"
                                     : QString(s.file.empty() ? " (not found)" : " (length unknown)"));
    case StepKind::WaitForLine:
        return "Holds " + seconds(s.hold) + " for the line";
    case StepKind::Objective:
        return QString("Objective %1 at %2, %3: %4")
            .arg(s.number).arg(s.x).arg(s.y).arg(oneLine(s.caption, 40));
    case StepKind::ShowObjective:
        return QString("Objective %1 appears").arg(s.number);
    case StepKind::Wait:
        return "Wait " + seconds(s.hold);
    case StepKind::Problem:
        break;
    }
    return QString("%1 line %2: %3")
        .arg(s.fromTable ? "Table" : "Script")
        .arg(s.line)
        .arg(fromCp1252(std::string(s.problem)));
}

// The timeline's rows, made from the steps as the view shows them: a briefing of 64 KB texts has
// a hundred thousand steps and more, which the view needs a screenful of at a time.
class TimelineModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void show(const BriefingPreview* preview)
    {
        beginResetModel();
        preview_ = preview;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !preview_ ? 0 : static_cast<int>(preview_->steps.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!preview_ || !index.isValid() || index.row() >= rowCount())
            return {};
        const PreviewStep& s = preview_->steps[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return fromCp1252(timelineTime(s.start)) + "   " + describe(s);
        case Qt::ToolTipRole: {
            QString tip = oneLine(s.source, TooltipCharacters);
            if (!s.note.empty())
                tip += "\n" + fromCp1252(std::string(s.note));
            return tip;
        }
        case Qt::ForegroundRole:
            if (s.kind == StepKind::Problem)
                return QColor(255, 120, 110);
            if (s.kind == StepKind::Text || s.kind == StepKind::ShowObjective)
                return QColor(Qt::white);
            if (s.kind == StepKind::SelectSlot || s.kind == StepKind::TalkFace ||
                s.kind == StepKind::Objective)
                return QColor(150, 158, 166);
            return {};
        default:
            return {};
        }
    }

private:
    const BriefingPreview* preview_ = nullptr;
};

}  // namespace

frmPreview::frmPreview(const QFont& font)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName("frmPreview");
    setAccessibleName("Preview");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    setFont(font);
    sound_ = new PreviewSound(this);
    // The sound module is loaded at the first sound; what it says of the sound shows at once.
    sound_->onSilenceChanged([this] { display(); });
    build();
}

void frmPreview::build()
{
    // A dark room for the briefing, as the game shows it.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(22, 26, 30));
    dark.setColor(QPalette::WindowText, PanelText);
    dark.setColor(QPalette::Base, Panel);
    dark.setColor(QPalette::AlternateBase, QColor(36, 42, 49));
    dark.setColor(QPalette::Text, PanelText);
    dark.setColor(QPalette::Button, QColor(48, 55, 63));
    dark.setColor(QPalette::ButtonText, PanelText);
    dark.setColor(QPalette::Highlight, QColor(176, 132, 40));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 116, 122));
    setPalette(dark);
    setAutoFillBackground(true);

    for (int i = 0; i < 3; ++i) {
        auto* face = new FaceSlot(i, this);
        face->setObjectName(QString("picFace%1").arg(i));
        face->setAccessibleName(QString("Face slot %1").arg(i));
        face->setGeometry(10 + i * 180, 10, 170, 150);
        picFace_[static_cast<std::size_t>(i)] = face;
    }

    // The speaker's name on top of the line's text, in one dark box. The text scrolls when it is
    // longer than the box, and a word longer than a line wraps where the line ends.
    lblSpeaker_ = shows(new QLabel(this), "lblSpeaker", "The speaker of the line");
    lblSpeaker_->setGeometry(10, 166, 530, 24);
    lblSpeaker_->setContentsMargins(8, 2, 8, 0);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() + 1);
    lblSpeaker_->setFont(bold);
    // The box's colour in the style sheet, which a label with one draws its background from.
    lblSpeaker_->setStyleSheet("color: rgb(240, 196, 90); background: rgb(30, 35, 41);");
    txtText_ = named(new QPlainTextEdit(this), "txtText", "Text");
    txtText_->setAccessibleDescription("The line of text the briefing shows");
    txtText_->setGeometry(10, 190, 530, 66);
    txtText_->setReadOnly(true);
    txtText_->setFrameShape(QFrame::NoFrame);
    txtText_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtText_->document()->setDocumentMargin(8);
    txtText_->viewport()->setContentsMargins(0, 0, 0, 0);
    QFont text = font();
    text.setPointSizeF(font().pointSizeF() + 1.5);
    txtText_->setFont(text);

    imgMap_ = new PreviewMap(this);
    imgMap_->setObjectName("imgMap");
    imgMap_->setAccessibleName("Map");
    imgMap_->move(10, 264);

    auto* heading = named(new QLabel("OBJECTIVES", this), "lblObjectives", "Objectives");
    heading->setGeometry(275, 264, 265, 20);
    heading->setStyleSheet("color: rgb(240, 196, 90); font-weight: bold; padding-left: 4px;");
    lstObjectives_ = named(new QListWidget(this), "lstObjectives", "Objectives");
    lstObjectives_->setGeometry(275, 286, 265, 233);
    lstObjectives_->setWordWrap(true);
    lstObjectives_->setIconSize(QSize(24, 24));
    lstObjectives_->setSelectionMode(QAbstractItemView::NoSelection);
    lstObjectives_->setFocusPolicy(Qt::NoFocus);
    lstObjectives_->setSpacing(3);

    lstTimeline_ = named(new QListView(this), "lstTimeline", "Timeline");
    timeline_ = new TimelineModel(lstTimeline_);
    lstTimeline_->setModel(timeline_);
    lstTimeline_->setGeometry(550, 10, 240, 549);
    lstTimeline_->setAccessibleDescription("The briefing's steps with their start times; choose one to go there");
    lstTimeline_->setAlternatingRowColors(true);
    lstTimeline_->setTextElideMode(Qt::ElideRight);
    lstTimeline_->setUniformItemSizes(true);

    // The buttons take the focus in the order they stand, and Enter presses the one that has it;
    // Space, Left, Right, Home and the speeds' keys reach the preview's commands wherever the
    // focus is.
    const auto button = [this](const char* name, const char* accessibleName, QStyle::StandardPixmap icon,
                               QRect at) {
        auto* b = named(new QPushButton(this), name, accessibleName);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(accessibleName);
        b->setGeometry(at);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    cmdRestart_ = button("cmdRestart", "Restart (Home)", QStyle::SP_MediaSkipBackward, {10, 527, 36, 30});
    cmdBack_ = button("cmdBack", "Step back (Left)", QStyle::SP_MediaSeekBackward, {50, 527, 36, 30});
    cmdPlay_ = button("cmdPlay", "Play (Space)", QStyle::SP_MediaPlay, {90, 527, 84, 30});
    cmdForward_ = button("cmdForward", "Step forward (Right)", QStyle::SP_MediaSeekForward, {178, 527, 36, 30});

    optSpeed_ = new QButtonGroup(this);
    optSpeed_->setObjectName("optSpeed");
    for (int i = 0; i < 3; ++i) {
        const int times = 1 << i;
        const QString caption = QString("%1%2").arg(times).arg(QChar(0x00D7));
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("optSpeed%1").arg(i));
        b->setAccessibleName(QString("Speed %1 (%2)").arg(caption).arg(times));
        b->setToolTip(b->accessibleName());
        b->setCheckable(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setGeometry(226 + i * 38, 527, 36, 30);
        b->setStyleSheet("QPushButton { background: rgb(48, 55, 63); color: rgb(226, 230, 234);"
                         " border: 1px solid rgb(74, 82, 92); border-radius: 3px; }"
                         "QPushButton:checked { background: rgb(176, 132, 40); color: white;"
                         " border: 1px solid rgb(240, 196, 90); }"
                         "QPushButton:focus { border: 2px solid rgb(240, 196, 90); }");
        optSpeed_->addButton(b, i);
    }
    optSpeed_->button(0)->setChecked(true);

    lblTime_ = shows(new QLabel(this), "lblTime", "The time played and the briefing's length");
    lblTime_->setGeometry(346, 527, 92, 30);
    lblTime_->setAlignment(Qt::AlignCenter);
    QFont clock = font();
    clock.setPointSizeF(font().pointSizeF() + 2);
    clock.setBold(true);
    lblTime_->setFont(clock);

    barTime_ = named(new QProgressBar(this), "barTime", "Progress");
    barTime_->setGeometry(442, 538, 98, 8);
    barTime_->setTextVisible(false);
    barTime_->setRange(0, 1000);

    // Beside the speeds: the language the briefing plays in.
    cboLanguage_ = named(new QComboBox(this), "cboLanguage", "Language");
    cboLanguage_->setGeometry(552, 527, 238, 30);
    cboLanguage_->setFocusPolicy(Qt::NoFocus);
    cboLanguage_->hide();

    lblStatus_ = shows(new QLabel(this), "lblStatus", "The step and its remarks");
    lblStatus_->setGeometry(10, 566, 780, 20);
    lblStatus_->setStyleSheet("color: rgb(170, 178, 186);");

    // The keys work wherever the focus is in the window.
    const auto key = [this](const QKeySequence& sequence, void (frmPreview::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    key(Qt::Key_Space, &frmPreview::cmdPlay_Click);
    key(Qt::Key_Left, &frmPreview::cmdBack_Click);
    key(Qt::Key_Right, &frmPreview::cmdForward_Click);
    key(Qt::Key_Home, &frmPreview::cmdRestart_Click);
    key(Qt::Key_1, &frmPreview::speed1_Key);
    key(Qt::Key_2, &frmPreview::speed2_Key);
    key(Qt::Key_4, &frmPreview::speed4_Key);

    // The controls in the order they stand: the commands, the speeds (one stop, as a group of
    // options), the timeline, then the line's text, which the keys scroll.
    QWidget* order[] = {cmdRestart_, cmdBack_, cmdPlay_, cmdForward_, optSpeed_->button(0),
                        optSpeed_->button(1), optSpeed_->button(2), lstTimeline_, txtText_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    choose_ = new QTimer(this);
    choose_->setSingleShot(true);
    choose_->setInterval(0);
    connect(choose_, &QTimer::timeout, this, [this] { emit actionChosen(chosenAction_); });

    retime_ = new QTimer(this);
    retime_->setSingleShot(true);
    retime_->setInterval(RetimeMilliseconds);
    connect(retime_, &QTimer::timeout, this, &frmPreview::retimeNow);

    tmrPlay_ = new QTimer(this);
    tmrPlay_->setObjectName("tmrPlay");
    tmrPlay_->setInterval(TickMilliseconds);

    connect(cmdRestart_, &QPushButton::clicked, this, &frmPreview::cmdRestart_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmPreview::cmdBack_Click);
    connect(cmdPlay_, &QPushButton::clicked, this, &frmPreview::cmdPlay_Click);
    connect(cmdForward_, &QPushButton::clicked, this, &frmPreview::cmdForward_Click);
    connect(optSpeed_, &QButtonGroup::idClicked, this, &frmPreview::optSpeed_Click);
    connect(cboLanguage_, &QComboBox::activated, this, &frmPreview::languageChosen);
    connect(lstTimeline_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmPreview::lstTimeline_Click);
    // A click on the row the preview stands at, which moves no current row: the row played to,
    // or one within whose hold the clock stands.
    connect(lstTimeline_, &QListView::clicked, this, &frmPreview::lstTimeline_Click);
    connect(tmrPlay_, &QTimer::timeout, this, &frmPreview::tmrPlay_Timer);
}

void frmPreview::load(BriefingPreview preview, const QPixmap& map, const QString& title,
                      bool fromDocument)
{
    setPlaying(false);
    retime_->stop();
    choose_->stop();
    source_ = nullptr;
    fromDocument_ = fromDocument;
    setTitle(title);
    imgMap_->setPicture(map);
    player_ = PreviewPlayer(std::move(preview));
    fillTimeline();
    display();
    cmdPlay_->setFocus();
}

void frmPreview::follow(std::function<BriefingPreview()> source) { source_ = std::move(source); }

void frmPreview::setLanguages(const QStringList& languages, int chosen)
{
    const QSignalBlocker quiet(cboLanguage_);
    cboLanguage_->clear();
    cboLanguage_->addItems(languages);
    cboLanguage_->setCurrentIndex(chosen);
    cboLanguage_->setVisible(!languages.isEmpty());
}

void frmPreview::setCodePage(const CodePage& page) { textPage = &page; }

void frmPreview::setMap(const QPixmap& map) { imgMap_->setPicture(map); }

void frmPreview::setTitle(const QString& title)
{
    // A "[*]" of the name is doubled, which the title shows as it is: the toolkit takes a lone one
    // for the place of the mark of unsaved changes, which the preview has none of.
    setWindowTitle("Preview - " + QString(title).replace("[*]", "[*][*]"));
}

void frmPreview::documentChanged()
{
    if (source_)
        retime_->start();
}

void frmPreview::retimeNow()
{
    retime_->stop();
    choose_->stop();
    if (!source_)
        return;
    player_.retime(source_());
    fillTimeline();
    display();
}

void frmPreview::fillTimeline()
{
    const QScopedValueRollback<bool> showing(showingStep_, true);
    static_cast<TimelineModel*>(timeline_)->show(&player_.preview());
    problems_ = player_.preview().problemCount();
    // What the window shows was drawn from the steps before: none of it may stand for a step now.
    shownText_ = nullptr;
    shownObjectives_.clear();
    lstObjectives_->clear();
    shownFaces_ = {};
    facesDrawn_ = false;
    // A picture may have been replaced since it was read.
    pictures_.clear();
}

bool frmPreview::playing() const { return tmrPlay_->isActive(); }

QPixmap frmPreview::facePicture(const std::string& file)
{
    if (file.empty())
        return {};
    const auto found = pictures_.find(file);
    if (found != pictures_.end())
        return found->second;
    // A picture cut off is no picture: the face's card stands for it, as for a missing one.
    return pictures_[file] = QPixmap::fromImage(readPictureFile(fromFileSystem(file)));
}

void frmPreview::display()
{
    // Only what changed is drawn again: a step of a full-size briefing changes one thing or two.
    const PreviewScene scene = player_.scene();
    for (std::size_t i = 0; i < scene.faces.size(); ++i) {
        const PreviewScene::Face& f = scene.faces[i];
        PreviewScene::Face& shown = shownFaces_[i];
        if (!facesDrawn_ || f.cut != shown.cut || f.face != shown.face || f.file != shown.file) {
            picFace_[i]->showFace(faceName(f.cut), f.face, facePicture(f.file));
            shown = f;
        }
        picFace_[i]->setSpeaking(static_cast<int>(i) == scene.speaker, scene.speaker >= 0);
    }
    facesDrawn_ = true;

    const PreviewStep* text = scene.text;
    if (text != shownText_ || !text) {
        lblSpeaker_->setText(text && text->slot >= 0 ? faceName(text->name) : QString());
        txtText_->setPlainText(text ? textForWidget(std::string(text->text), *textPage) : QString());
        shownText_ = text;
    }

    if (scene.objectives != shownObjectives_) {
        // An objective that joins the list is added to it; one shown again, or a step back,
        // draws the list anew.
        const bool grown = scene.objectives.size() > shownObjectives_.size() &&
                           std::equal(shownObjectives_.begin(), shownObjectives_.end(),
                                      scene.objectives.begin());
        if (!grown) {
            lstObjectives_->clear();
            shownObjectives_.clear();
        }
        std::vector<PreviewMarker> markers;
        for (std::size_t i = 0; i < scene.objectives.size(); ++i) {
            const PreviewStep* s = scene.objectives[i];
            markers.push_back({s->x, s->y, s->color});
            if (i < shownObjectives_.size())
                continue;
            // Its caption and the start of its text: the list stays readable, and fast to lay
            // out, with texts of any length; the whole text is its tooltip's.
            auto* item = new QListWidgetItem(cut(s->caption, ObjectiveCharacters) + "\n" +
                                                 cut(s->text, ObjectiveCharacters),
                                             lstObjectives_);
            item->setToolTip(cut(s->text, TooltipCharacters));
            if (s->color >= 0 && s->color <= 2)
                item->setIcon(markerPicture(s->color));
        }
        imgMap_->setMarkers(std::move(markers));
        shownObjectives_ = scene.objectives;
        // The objective that came last stays in view, however long the list has grown.
        if (scene.newest >= 0)
            lstObjectives_->scrollToItem(lstObjectives_->item(scene.newest));
    }

    const int index = player_.step();
    {
        // The view hears of the move, so that it draws the row it leaves as it draws the one it
        // goes to; the preview does not take the move for the user's choice.
        const QScopedValueRollback<bool> showing(showingStep_, true);
        const QModelIndex current = timeline_->index(index, 0);
        lstTimeline_->setCurrentIndex(current);
        if (current.isValid())
            lstTimeline_->scrollTo(current);
    }

    // The step's own remark, then what holds for the whole preview.
    const BriefingPreview& preview = player_.preview();
    QStringList status;
    if (index >= 0) {
        const PreviewStep& s = preview.steps[static_cast<std::size_t>(index)];
        status << QString("Step %1 of %2, %3 line %4")
                      .arg(index + 1)
                      .arg(preview.steps.size())
                      .arg(s.fromTable ? "table" : "script")
                      .arg(s.line);
        if (!s.problem.empty())
            status << "problem: " + fromCp1252(std::string(s.problem));
        if (!s.note.empty())
            status << "note: " + fromCp1252(std::string(s.note));
    } else {
        status << "No steps to play";
    }
    if (const int problems = problems_)
        status << QString("%1 line(s) do not play").arg(problems);
    if (!sound_->silence().isEmpty())
        status << sound_->silence();
    else if (speed_ != 1)
        status << "sounds play at 1\u00D7 only";
    lblStatus_->setText(status.join(QString("  \u00B7  ")));
    showTime();
}

void frmPreview::showTime()
{
    const Milliseconds total = player_.preview().total;
    lblTime_->setText(fromCp1252(clockTime(player_.time()) + " / " + clockTime(total)));
    barTime_->setValue(total > 0 ? static_cast<int>(1000 * player_.time() / total) : 0);
}

void frmPreview::setPlaying(bool play)
{
    if (play) {
        clock_.start();
        tmrPlay_->start();
    } else {
        tmrPlay_->stop();
        sound_->stop();
    }
    cmdPlay_->setIcon(style()->standardIcon(play ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    cmdPlay_->setText(play ? "Pause" : "Play");
    cmdPlay_->setAccessibleName(play ? "Pause (Space)" : "Play (Space)");
}

void frmPreview::playSounds(int after, int upTo)
{
    if (speed_ != 1)
        return;
    for (int i = after + 1; i <= upTo; ++i)
        if (const PreviewStep& s = player_.preview().steps[static_cast<std::size_t>(i)];
            s.kind == StepKind::Sound && !s.file.empty()) {
            const QString file = fromFileSystem(std::string(s.file));
            sound_->play(file);
            emit soundStarted(file);
        }
}

void frmPreview::cmdPlay_Click()
{
    if (playing()) {
        setPlaying(false);
        return;
    }
    // At the end, Play starts again from the beginning.
    if (player_.atEnd()) {
        player_.restart();
        display();
    }
    setPlaying(true);
    startMomentSounds();
}

void frmPreview::startMomentSounds()
{
    // Standing at the start of a moment (opened, after Home or Left), its steps are shown but
    // its sound has not started: it starts with the clock, as each later line's does.
    const int step = player_.step();
    if (step < 0)
        return;
    const auto& steps = player_.preview().steps;
    if (player_.time() != steps[static_cast<std::size_t>(step)].start)
        return;
    const auto first = std::lower_bound(steps.begin(), steps.end(), player_.time(),
                                        [](const PreviewStep& s, Milliseconds at) { return s.start < at; });
    playSounds(static_cast<int>(first - steps.begin()) - 1, step);
}

void frmPreview::tmrPlay_Timer()
{
    // Against the clock, not the ticks: a late tick catches up instead of slowing the briefing.
    const int before = player_.step();
    player_.advance(clock_.restart() * speed_);
    playSounds(before, player_.step());
    if (player_.step() != before)
        display();
    else
        showTime();
    if (player_.time() >= player_.preview().total)
        setPlaying(false);
}

void frmPreview::cmdForward_Click()
{
    const int before = player_.step();
    if (!player_.forward())
        return;
    sound_->stop();
    playSounds(before, player_.step());
    steppedByHand();
}

void frmPreview::cmdBack_Click()
{
    sound_->stop();
    if (player_.step() < 0)
        return;
    player_.back();
    steppedByHand();
    if (playing())
        startMomentSounds();
}

void frmPreview::cmdRestart_Click()
{
    sound_->stop();
    player_.restart();
    steppedByHand();
    if (playing())
        startMomentSounds();
}

void frmPreview::optSpeed_Click(int index)
{
    speed_ = 1 << index;
    if (speed_ != 1)
        sound_->stop();
    display();
}

void frmPreview::chooseSpeed(int index)
{
    optSpeed_->button(index)->setChecked(true);
    optSpeed_Click(index);
}

void frmPreview::speed1_Key() { chooseSpeed(0); }
void frmPreview::speed2_Key() { chooseSpeed(1); }
void frmPreview::speed4_Key() { chooseSpeed(2); }

void frmPreview::lstTimeline_Click()
{
    if (showingStep_)
        return;
    sound_->stop();
    if (!player_.choose(lstTimeline_->currentIndex().row()))
        return;
    steppedByHand();
    if (playing())
        startMomentSounds();
}

void frmPreview::steppedByHand()
{
    display();
    clock_.restart();
    // The main list shows the action of the step the user went to; playing leaves it alone. It
    // follows once the preview has drawn the step, so that the step shows within its frame
    // however long the main window takes to show a large action; quick steps choose once.
    if (fromDocument_ && player_.action() >= 0) {
        chosenAction_ = player_.action();
        choose_->start();
    }
}

void frmPreview::followAction(int action)
{
    if (!fromDocument_ || !player_.follow(action))
        return;
    sound_->stop();
    display();
    clock_.restart();
}

}  // namespace veltrin
