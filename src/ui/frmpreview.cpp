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

#include "preview/player.h"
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
            .arg(fromCp1252(s.name))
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
        .arg(fromCp1252(s.problem));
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
    player_ = PreviewPlayer(std::move(preview));
    fromDocument_ = fromDocument;
    setWindowTitle("Preview - " + title);
    imgMap_->setPicture(map);
    {
        const QSignalBlocker quiet(lstTimeline_);
        lstTimeline_->clear();
        for (const PreviewStep& s : player_.preview().steps) {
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
    display();
}

bool frmPreview::playing() const { return tmrPlay_->isActive(); }

void frmPreview::display()
{
    const PreviewScene scene = player_.scene();
    for (std::size_t i = 0; i < scene.faces.size(); ++i) {
        const PreviewScene::Face& f = scene.faces[i];
        const QPixmap picture = f.file.empty() ? QPixmap() : QPixmap(fromFileSystem(f.file));
        picFace_[i]->showFace(faceName(f.cut), f.face, picture);
        picFace_[i]->setSpeaking(static_cast<int>(i) == scene.speaker, scene.speaker >= 0);
    }
    const PreviewStep* text = scene.text;
    lblSpeaker_->setText(text && text->slot >= 0 ? faceName(text->name) : QString());
    lblText_->setText(text ? textForWidget(text->text) : QString());

    std::vector<PreviewMarker> markers;
    lstObjectives_->clear();
    for (const PreviewStep* s : scene.objectives) {
        markers.push_back({s->x, s->y, s->color});
        auto* item = new QListWidgetItem(textForWidget(s->caption) + "\n" + textForWidget(s->text),
                                         lstObjectives_);
        if (s->color >= 0 && s->color <= 2)
            item->setIcon(markerPicture(s->color));
    }
    imgMap_->setMarkers(std::move(markers));

    const int index = player_.step();
    {
        const QSignalBlocker quiet(lstTimeline_);
        lstTimeline_->setCurrentRow(index);
        if (index >= 0)
            lstTimeline_->scrollToItem(lstTimeline_->item(index));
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
            status << "problem: " + fromCp1252(s.problem);
        if (!s.note.empty())
            status << "note: " + fromCp1252(s.note);
    } else {
        status << "No steps to play";
    }
    if (const int problems = preview.problemCount())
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
            s.kind == StepKind::Sound)
            sound_->play(fromFileSystem(s.file));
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
    display();
    clock_.restart();
}

void frmPreview::cmdBack_Click()
{
    sound_->stop();
    if (player_.step() < 0)
        return;
    player_.back();
    display();
    clock_.restart();
}

void frmPreview::cmdRestart_Click()
{
    sound_->stop();
    player_.restart();
    display();
    clock_.restart();
}

void frmPreview::optSpeed_Click(int index)
{
    speed_ = 1 << index;
    if (speed_ != 1)
        sound_->stop();
    display();
}

void frmPreview::lstTimeline_Click() { stepChosen(lstTimeline_->currentRow()); }

void frmPreview::stepChosen(int index)
{
    if (!player_.choose(index))
        return;
    sound_->stop();
    display();
    clock_.restart();
    if (fromDocument_ && player_.action() >= 0)
        emit actionChosen(player_.action());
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
