// The preview window: plays a briefing's timed steps with its faces, text, sounds and markers,
// with play, pause, stepping, restart, three speeds and a timeline to jump in.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "preview/player.h"
#include "translation/codepages.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QAbstractListModel;
class QListView;
class QListWidget;
class QPlainTextEdit;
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

    // Follows the open briefing's edits: `source` times it as it is now. An edit of the list
    // (retimeNow) times it at once, any other (documentChanged) after a short pause in typing;
    // either way the preview stays at the same step of the same action.
    void follow(std::function<BriefingPreview()> source);
    bool following() const { return static_cast<bool>(source_); }
    void documentChanged();
    void retimeNow();
    void setMap(const QPixmap& map);
    // "Preview - " and what it plays.
    void setTitle(const QString& title);

    // The main list's selection: the preview moves to the first step of that action, unless it
    // already stands on one of its steps.
    void followAction(int action);

    // The languages the language box lists and the one chosen; none hides the box (a compiled
    // mission plays as it was compiled). The briefing's texts are in the code page given, as the
    // game shows them.
    void setLanguages(const QStringList& languages, int chosen);
    void setCodePage(const CodePage& page);

    int currentStep() const { return player_.step(); }
    Milliseconds time() const { return player_.time(); }
    bool playing() const;
    const BriefingPreview& preview() const { return player_.preview(); }

signals:
    // The user went to a step (Right, Left, Home or a click in the timeline) that comes from
    // this action of the open briefing.
    void actionChosen(int action);
    // The user chose another language in the language box.
    void languageChosen(int index);
    // A step's sound was started (whether the machine can be heard or not).
    void soundStarted(const QString& file);

private slots:
    void cmdPlay_Click();
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdRestart_Click();
    void optSpeed_Click(int index);
    void lstTimeline_Click();
    void tmrPlay_Timer();
    void speed1_Key();
    void speed2_Key();
    void speed4_Key();

private:
    void build();
    // Draws the player's scene, its step in the timeline, the status and the time.
    void display();
    void showTime();
    // Starts the sounds of the steps after `after` up to `upTo`, at the normal speed only.
    void playSounds(int after, int upTo);
    // Starts the sounds of the moment the player stands at the start of, up to its step.
    void startMomentSounds();
    void setPlaying(bool playing);
    void chooseSpeed(int index);
    void steppedByHand();
    void fillTimeline();
    QPixmap facePicture(const std::string& file);

    PreviewPlayer player_;
    bool fromDocument_ = false;
    std::function<BriefingPreview()> source_;
    QTimer* retime_ = nullptr;
    QTimer* choose_ = nullptr;  // tells the main list of the action stepped to
    bool showingStep_ = false;  // the timeline is moved to the step shown, not by the user
    int chosenAction_ = -1;
    int problems_ = 0;

    // What the window shows now, so that a step draws only what it changes.
    std::array<PreviewScene::Face, 3> shownFaces_;
    bool facesDrawn_ = false;
    const PreviewStep* shownText_ = nullptr;
    std::vector<const PreviewStep*> shownObjectives_;
    std::map<std::string, QPixmap> pictures_;  // the face pictures read, by file
    int speed_ = 1;
    QElapsedTimer clock_;
    PreviewSound* sound_ = nullptr;

    std::array<FaceSlot*, 3> picFace_{};
    QLabel* lblSpeaker_ = nullptr;
    QPlainTextEdit* txtText_ = nullptr;
    PreviewMap* imgMap_ = nullptr;
    QListWidget* lstObjectives_ = nullptr;
    QListView* lstTimeline_ = nullptr;
    QAbstractListModel* timeline_ = nullptr;
    QPushButton* cmdRestart_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdPlay_ = nullptr;
    QPushButton* cmdForward_ = nullptr;
    QButtonGroup* optSpeed_ = nullptr;
    QLabel* lblTime_ = nullptr;
    QProgressBar* barTime_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QComboBox* cboLanguage_ = nullptr;
    QTimer* tmrPlay_ = nullptr;
};

}  // namespace veltrin
