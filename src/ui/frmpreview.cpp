// The preview window's layout, what each step shows, and playing against the steps' start times.
#include "ui/frmpreview.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>

#include "preview/timeline.h"
#include "ui/codepage.h"
#include "ui/pictures.h"
#include "ui/previewsound.h"
#include "ui/previewwidgets.h"

namespace veltrin {

namespace {

// Often enough for a smooth clock, seldom enough to cost nothing.
constexpr int TickMilliseconds = 40;

const QColor Panel(30, 35, 41);
const QColor PanelText(226, 230, 234);

template <typename Control>
Control* named(Control* control, const char* name, const char* accessibleName)
{
    control->setObjectName(name);
    control->setAccessibleName(accessibleName);
    return control;
}

// A cut's name as a face's name: without its folder and extension.
QString faceName(const std::string& cut)
{
    QString name = fromCp1252(cut);
    name = name.mid(name.lastIndexOf(QRegularExpression("[/\\\\]")) + 1);
    if (const int dot = name.lastIndexOf('.'); dot > 0)
        name.truncate(dot);
    return name;
}

// On one line, for the timeline.
QString oneLine(const std::string& text, int length = 70)
{
    QString shown = textForWidget(text).simplified();
    if (shown.size() > length)
        shown = shown.left(length - 1) + QChar(0x2026);
    return shown;
}

QString seconds(double value) { return QString::number(value, 'f', 1) + " s"; }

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
            .arg(fromCp1252(s.name))
            .arg(s.soundSeconds >= 0 ? " (" + seconds(s.soundSeconds) + ")"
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
        .arg(fromCp1252(s.problem));
}

// "M:SS" of whole seconds.
QString clockTime(double t)
{
    const int whole = static_cast<int>(std::floor(std::max(0.0, t) + 1e-9));
    return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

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
    sound_->onSilenceChanged([this] { display(index_); });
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

    lblSpeaker_ = named(new QLabel(this), "lblSpeaker", "Speaker");
    lblSpeaker_->setGeometry(18, 168, 514, 20);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() + 1);
    lblSpeaker_->setFont(bold);
    lblSpeaker_->setStyleSheet("color: rgb(240, 196, 90);");
    lblText_ = named(new QLabel(this), "lblText", "Text");
    lblText_->setGeometry(10, 166, 530, 90);
    lblText_->setWordWrap(true);
    lblText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText_->setContentsMargins(8, 24, 8, 6);
    QFont text = font();
    text.setPointSizeF(font().pointSizeF() + 1.5);
    lblText_->setFont(text);
    lblText_->setAutoFillBackground(true);
    lblText_->setBackgroundRole(QPalette::Base);
    lblText_->setTextFormat(Qt::PlainText);
    lblSpeaker_->raise();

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

    lstTimeline_ = named(new QListWidget(this), "lstTimeline", "Timeline");
    lstTimeline_->setGeometry(550, 10, 240, 549);
    lstTimeline_->setAccessibleDescription("The briefing's steps with their start times; choose one to go there");
    lstTimeline_->setAlternatingRowColors(true);
    lstTimeline_->setTextElideMode(Qt::ElideRight);
    lstTimeline_->setUniformItemSizes(true);

    // The controls take no focus, so that Space, Left, Right and Home always reach the preview's
    // own commands rather than a button or the timeline.
    const auto button = [this](const char* name, const char* accessibleName, QStyle::StandardPixmap icon,
                               QRect at) {
        auto* b = named(new QPushButton(this), name, accessibleName);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(accessibleName);
        b->setGeometry(at);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cmdRestart_ = button("cmdRestart", "Restart (Home)", QStyle::SP_MediaSkipBackward, {10, 527, 36, 30});
    cmdBack_ = button("cmdBack", "Step back (Left)", QStyle::SP_MediaSeekBackward, {50, 527, 36, 30});
    cmdPlay_ = button("cmdPlay", "Play (Space)", QStyle::SP_MediaPlay, {90, 527, 84, 30});
    cmdForward_ = button("cmdForward", "Step forward (Right)", QStyle::SP_MediaSeekForward, {178, 527, 36, 30});

    optSpeed_ = new QButtonGroup(this);
    optSpeed_->setObjectName("optSpeed");
    for (int i = 0; i < 3; ++i) {
        const QString caption = QString("%1%2").arg(1 << i).arg(QChar(0x00D7));
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("optSpeed%1").arg(i));
        b->setAccessibleName("Speed " + caption);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(226 + i * 38, 527, 36, 30);
        b->setStyleSheet("QPushButton { background: rgb(48, 55, 63); color: rgb(226, 230, 234);"
                         " border: 1px solid rgb(74, 82, 92); border-radius: 3px; }"
                         "QPushButton:checked { background: rgb(176, 132, 40); color: white;"
                         " border: 1px solid rgb(240, 196, 90); }");
        optSpeed_->addButton(b, i);
    }
    optSpeed_->button(0)->setChecked(true);

    lblTime_ = named(new QLabel(this), "lblTime", "Time");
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

    lblStatus_ = named(new QLabel(this), "lblStatus", "Status");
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

    tmrPlay_ = new QTimer(this);
    tmrPlay_->setObjectName("tmrPlay");
    tmrPlay_->setInterval(TickMilliseconds);

    connect(cmdRestart_, &QPushButton::clicked, this, &frmPreview::cmdRestart_Click);
    connect(cmdBack_, &QPushButton::clicked, this, &frmPreview::cmdBack_Click);
    connect(cmdPlay_, &QPushButton::clicked, this, &frmPreview::cmdPlay_Click);
    connect(cmdForward_, &QPushButton::clicked, this, &frmPreview::cmdForward_Click);
    connect(optSpeed_, &QButtonGroup::idClicked, this, &frmPreview::optSpeed_Click);
    connect(lstTimeline_, &QListWidget::currentRowChanged, this, &frmPreview::lstTimeline_Click);
    connect(tmrPlay_, &QTimer::timeout, this, &frmPreview::tmrPlay_Timer);
}

void frmPreview::load(BriefingPreview preview, const QPixmap& map, const QString& title,
                      bool fromDocument)
{
    setPlaying(false);
    preview_ = std::move(preview);
    fromDocument_ = fromDocument;
    setWindowTitle("Preview - " + title);
    imgMap_->setPicture(map);
    {
        const QSignalBlocker quiet(lstTimeline_);
        lstTimeline_->clear();
        for (const PreviewStep& s : preview_.steps) {
            auto* item = new QListWidgetItem(
                fromCp1252(timelineTime(s.start)) + "   " + describe(s), lstTimeline_);
            QString tip = fromCp1252(s.source);
            if (!s.note.empty())
                tip += "\n" + fromCp1252(s.note);
            item->setToolTip(tip);
            if (s.kind == StepKind::Problem)
                item->setForeground(QColor(255, 120, 110));
            else if (s.kind == StepKind::Text || s.kind == StepKind::ShowObjective)
                item->setForeground(Qt::white);
            else if (s.kind == StepKind::SelectSlot || s.kind == StepKind::TalkFace ||
                     s.kind == StepKind::Objective)
                item->setForeground(QColor(150, 158, 166));
        }
    }
    moveTo(lastStepAt(0), 0);
}

bool frmPreview::playing() const { return tmrPlay_->isActive(); }

int frmPreview::lastStepAt(double t) const
{
    int last = -1;
    for (std::size_t i = 0; i < preview_.steps.size() && preview_.steps[i].start <= t + 1e-9; ++i)
        last = static_cast<int>(i);
    return last;
}

void frmPreview::moveTo(int index, double t)
{
    index_ = index;
    time_ = t;
    display(index);
    showTime();
}

void frmPreview::display(int index)
{
    // Everything the briefing has shown up to this step, replayed from its start.
    struct Face {
        QString name;
        int face = 0;
        std::string file;
    };
    std::array<Face, 3> faces;
    int speaker = -1;
    const PreviewStep* text = nullptr;
    std::map<int, const PreviewStep*> shown;  // objectives by number
    std::vector<int> order;
    for (int i = 0; i <= index && i < static_cast<int>(preview_.steps.size()); ++i) {
        const PreviewStep& s = preview_.steps[static_cast<std::size_t>(i)];
        switch (s.kind) {
        case StepKind::ShowFace:
            if (s.slot >= 0 && s.slot <= 2)
                faces[static_cast<std::size_t>(s.slot)] = {faceName(s.name), s.face, s.file};
            break;
        case StepKind::TalkFace:
            speaker = s.slot;
            break;
        case StepKind::Text:
            text = &s;
            break;
        case StepKind::ShowObjective:
            if (!shown.count(s.number))
                order.push_back(s.number);
            shown[s.number] = &s;
            break;
        default:
            break;
        }
    }

    for (std::size_t i = 0; i < faces.size(); ++i) {
        const QPixmap picture =
            faces[i].file.empty() ? QPixmap() : QPixmap(fromFileSystem(faces[i].file));
        picFace_[i]->showFace(faces[i].name, faces[i].face, picture);
        picFace_[i]->setSpeaking(static_cast<int>(i) == speaker, speaker >= 0);
    }
    lblSpeaker_->setText(text && text->slot >= 0 ? faceName(text->name) : QString());
    lblText_->setText(text ? textForWidget(text->text) : QString());

    std::vector<PreviewMarker> markers;
    lstObjectives_->clear();
    for (const int number : order) {
        const PreviewStep& s = *shown[number];
        markers.push_back({s.x, s.y, s.color});
        auto* item = new QListWidgetItem(textForWidget(s.caption) + "\n" + textForWidget(s.text),
                                         lstObjectives_);
        if (s.color >= 0 && s.color <= 2)
            item->setIcon(markerPicture(s.color));
    }
    imgMap_->setMarkers(std::move(markers));

    {
        const QSignalBlocker quiet(lstTimeline_);
        lstTimeline_->setCurrentRow(index);
        if (index >= 0)
            lstTimeline_->scrollToItem(lstTimeline_->item(index));
    }

    // The step's own remark, then what holds for the whole preview.
    QStringList status;
    if (index >= 0) {
        const PreviewStep& s = preview_.steps[static_cast<std::size_t>(index)];
        status << QString("Step %1 of %2, %3 line %4")
                      .arg(index + 1)
                      .arg(preview_.steps.size())
                      .arg(s.fromTable ? "table" : "script")
                      .arg(s.line);
        if (!s.problem.empty())
            status << "problem: " + fromCp1252(s.problem);
        if (!s.note.empty())
            status << "note: " + fromCp1252(s.note);
    } else {
        status << "No steps to play";
    }
    if (const int problems = preview_.problemCount())
        status << QString("%1 line(s) do not play").arg(problems);
    if (!sound_->silence().isEmpty())
        status << sound_->silence();
    else if (speed_ != 1)
        status << "sounds play at 1\u00D7 only";
    lblStatus_->setText(status.join(QString("  \u00B7  ")));
}

void frmPreview::showTime()
{
    lblTime_->setText(clockTime(time_) + " / " + clockTime(preview_.total));
    barTime_->setValue(preview_.total > 0 ? static_cast<int>(1000 * time_ / preview_.total) : 0);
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

void frmPreview::cmdPlay_Click()
{
    if (playing()) {
        setPlaying(false);
        return;
    }
    // At the end, Play starts again from the beginning.
    if (time_ >= preview_.total - 1e-9 && index_ >= lastStepAt(preview_.total))
        moveTo(lastStepAt(0), 0);
    setPlaying(true);
}

void frmPreview::tmrPlay_Timer()
{
    // Against the clock, not the ticks: a late tick catches up instead of slowing the briefing.
    time_ = std::min(preview_.total, time_ + clock_.restart() / 1000.0 * speed_);
    const int reached = lastStepAt(time_);
    for (int i = index_ + 1; i <= reached; ++i) {
        const PreviewStep& s = preview_.steps[static_cast<std::size_t>(i)];
        if (s.kind == StepKind::Sound && speed_ == 1)
            sound_->play(fromFileSystem(s.file));
    }
    if (reached != index_) {
        index_ = reached;
        display(index_);
    }
    showTime();
    if (time_ >= preview_.total)
        setPlaying(false);
}

void frmPreview::cmdForward_Click()
{
    // The rest of the steps of this moment first, then the next moment's steps together.
    int target = lastStepAt(time_);
    double t = time_;
    if (target <= index_) {
        const auto next = std::find_if(preview_.steps.begin() + (index_ + 1), preview_.steps.end(),
                                       [&](const PreviewStep& s) { return s.start > time_ + 1e-9; });
        if (next == preview_.steps.end())
            return;
        t = next->start;
        target = lastStepAt(t);
    }
    sound_->stop();
    for (int i = index_ + 1; i <= target; ++i)
        if (preview_.steps[static_cast<std::size_t>(i)].kind == StepKind::Sound && speed_ == 1)
            sound_->play(fromFileSystem(preview_.steps[static_cast<std::size_t>(i)].file));
    moveTo(target, t);
    clock_.restart();
}

void frmPreview::cmdBack_Click()
{
    sound_->stop();
    if (index_ < 0)
        return;
    const double start = preview_.steps[static_cast<std::size_t>(index_)].start;
    // Within a hold, back goes to the start of this moment; at its start, to the moment before.
    double target = start;
    if (time_ <= start + 0.25) {
        target = 0;
        for (const PreviewStep& s : preview_.steps)
            if (s.start < start - 1e-9)
                target = s.start;
    }
    moveTo(lastStepAt(target), target);
    clock_.restart();
}

void frmPreview::cmdRestart_Click()
{
    sound_->stop();
    moveTo(lastStepAt(0), 0);
    clock_.restart();
}

void frmPreview::optSpeed_Click(int index)
{
    speed_ = 1 << index;
    if (speed_ != 1)
        sound_->stop();
    display(index_);
}

void frmPreview::lstTimeline_Click() { stepChosen(lstTimeline_->currentRow()); }

void frmPreview::stepChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(preview_.steps.size()))
        return;
    sound_->stop();
    moveTo(index, preview_.steps[static_cast<std::size_t>(index)].start);
    clock_.restart();
    const int action = preview_.steps[static_cast<std::size_t>(index)].action;
    if (fromDocument_ && action >= 0)
        emit actionChosen(action);
}

void frmPreview::followAction(int action)
{
    if (!fromDocument_)
        return;
    if (index_ >= 0 && preview_.steps[static_cast<std::size_t>(index_)].action == action)
        return;
    const auto first = std::find_if(preview_.steps.begin(), preview_.steps.end(),
                                    [&](const PreviewStep& s) { return s.action == action; });
    if (first == preview_.steps.end())
        return;
    // The action's first moment whole: a dialogue's line with its face and text, an objective
    // with its marker.
    int index = static_cast<int>(first - preview_.steps.begin());
    while (index + 1 < static_cast<int>(preview_.steps.size()) &&
           preview_.steps[static_cast<std::size_t>(index + 1)].action == action &&
           preview_.steps[static_cast<std::size_t>(index + 1)].start <= first->start + 1e-9)
        ++index;
    sound_->stop();
    moveTo(index, first->start);
    clock_.restart();
}

}  // namespace veltrin
