// The preview window: plays a briefing's timed steps with its faces, text, sounds and markers,
// with play, pause, stepping, restart, three speeds and a timeline to jump in.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <array>

#include "preview/briefingpreview.h"
#include "translation/codepages.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace veltrin {

class FaceSlot;
class PreviewMap;
class PreviewSound;

class frmPreview : public QDialog {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 592;

    // A window of its own, like the file chooser: not owned by the main window, kept out of the
    // taskbar, destroyed when it closes.
    explicit frmPreview(const QFont& font);

    // Shows the briefing at its start, paused. fromDocument: its steps name the open briefing's
    // actions, so that the timeline and the main list follow each other.
    void load(BriefingPreview preview, const QPixmap& map, const QString& title, bool fromDocument);

    // The main list's selection: the preview moves to the first step of that action, unless it
    // already stands on one of its steps.
    void followAction(int action);

    // The languages the language box lists and the one chosen; none hides the box (a compiled
    // mission plays as it was compiled). The texts of the briefing then loaded are in the code
    // page given, as the game shows them.
    void setLanguages(const QStringList& languages, int chosen);
    void setCodePage(const CodePage& page);

    int currentStep() const { return index_; }
    double time() const { return time_; }
    bool playing() const;
    const BriefingPreview& preview() const { return preview_; }

signals:
    // The user chose a step in the timeline that comes from this action of the open briefing.
    void actionChosen(int action);
    // The user chose another language in the language box.
    void languageChosen(int index);

private slots:
    void cmdPlay_Click();
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdRestart_Click();
    void optSpeed_Click(int index);
    void lstTimeline_Click();
    void tmrPlay_Timer();

private:
    void build();
    // The last step that has begun at time t (-1 when there is none).
    int lastStepAt(double t) const;
    // Moves to step `index` at time `t` and shows what the briefing shows there.
    void moveTo(int index, double t);
    void display(int index);
    void showTime();
    void setPlaying(bool playing);
    void stepChosen(int index);

    BriefingPreview preview_;
    bool fromDocument_ = false;
    int index_ = -1;
    double time_ = 0;
    int speed_ = 1;
    QElapsedTimer clock_;
    PreviewSound* sound_ = nullptr;

    std::array<FaceSlot*, 3> picFace_{};
    QLabel* lblSpeaker_ = nullptr;
    QLabel* lblText_ = nullptr;
    PreviewMap* imgMap_ = nullptr;
    QListWidget* lstObjectives_ = nullptr;
    QListWidget* lstTimeline_ = nullptr;
    QPushButton* cmdRestart_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdPlay_ = nullptr;
    QPushButton* cmdForward_ = nullptr;
    QButtonGroup* optSpeed_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QProgressBar* barTime_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QComboBox* cboLanguage_ = nullptr;
    const CodePage* codePage_ = &sourceCodePage();
    QTimer* tmrPlay_ = nullptr;
};

}  // namespace veltrin
