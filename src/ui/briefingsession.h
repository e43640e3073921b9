// The session of the open briefing: its history, the file it belongs to, whether it is saved,
// the question about unsaved changes and the recovery file. Every command that replaces, saves
// or closes the briefing goes through it; the window shows what it says.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/briefingcheck.h"
#include "document/briefingdocument.h"
#include "platform/platform.h"
#include "ui/recoveryfile.h"

class QUndoCommand;
class QUndoStack;

namespace veltrin {

// What the session takes from the program's start: how often the recovery file is written, and
// where it lies (empty: the user's application data folder).
struct SessionOptions {
    int recoveryInterval = DefaultRecoveryInterval;
    QString dataFolder;
};

class BriefingSession : public QObject {
    Q_OBJECT

public:
    // Names one state of the briefing in the history: two equal ids are the same briefing.
    using StateId = std::uint64_t;

    BriefingSession(BriefingDocument& document, Platform& platform, SessionOptions options,
                    QObject* parent = nullptr);
    ~BriefingSession() override;

    QUndoStack* history() const { return history_; }

    // The path of the file the briefing belongs to (what Save writes), empty when it has none.
    const std::string& filePath() const { return file_; }
    // Its name without the folder, for the title and the questions.
    std::string fileName() const;
    // Where that file, as it was opened, reads other than a save would write it (for the check);
    // none once it is saved.
    const std::vector<Finding>& fileFindings() const { return findings_; }
    // The shown briefing differs from its saved state.
    bool isModified() const { return state() != saved_; }
    StateId state() const;

    // Keeps a step of an edit.
    void record(std::unique_ptr<QUndoCommand> step);
    // After the window has replaced the briefing: the briefing now belongs to path, as saved
    // (Open), with what was found of that file, or to no file (New, saved only when it is the
    // blank start). step, when given, is the history's step of the replacement; undoing it
    // brings back the file, its findings and the saved state too.
    void opened(std::unique_ptr<QUndoCommand> step, const std::string& path,
                std::vector<Finding> findings);
    void renewed(std::unique_ptr<QUndoCommand> step, bool blank);
    // An Open that failed leaves the briefing as it was, with no file.
    void openFailed();
    // Writes the briefing to path ("Error saving to file." shown on failure); it then belongs
    // to that file, saved. A command waiting for this save goes on.
    bool save(const std::string& path);

    // Asks about unsaved changes before the briefing is replaced or closed. True: go on now.
    // False: stop; when the answer was Save and the briefing has no file, wantsFile() asks the
    // window for one and goOn runs once that save succeeds.
    bool settle(std::function<void()> goOn);
    // The file wanted for a waiting save was not given: the waiting command is dropped.
    void dropWaiting();
    bool waiting() const { return static_cast<bool>(waiting_); }

    // At the start: each recovery file left by an editor that is gone is offered, newest first,
    // until one is restored; one declined or damaged is removed. restore puts the recovered
    // briefing into the document and shows it.
    void offerRecovery(const std::function<void(BriefingDocument&)>& restore);
    // A normal end: the recovery file is removed.
    void end();

    const RecoveryFolder& recoveryFolder() const { return folder_; }
    // Claims this editor's own recovery file, with its lock, if it has not been claimed yet. The
    // first write of a recovery claims it too; the window claims it once it is on the screen, so
    // that the start waits for no lock written to the disk.
    void claimRecovery();
    // This editor's own recovery file, claimed when it was not yet; none when it could not be.
    const RecoveryFile* recoveryFile()
    {
        claimRecovery();
        return ownFile_ ? &*ownFile_ : nullptr;
    }

    // The state of the other briefing kept by a step of New or Open.
    struct FileState {
        std::string file;
        StateId saved = 0;
        std::vector<Finding> findings;
    };
    void swapFileState(FileState& other);
    // The steps' other briefings, whose saved state a save in their file ends.
    void keep(FileState& other);
    void forget(FileState& other);

signals:
    // The file or whether the briefing is saved may have changed.
    void changed();
    // Save was answered for a briefing with no file: the window asks where to save it.
    void wantsFile();
    // A project was opened or saved: the recent projects have changed.
    void recentChanged();

private:
    void historyMoved();
    void writeRecovery();
    StateId fresh() { return next_++; }
    // A saved state that no briefing in the history has.
    static constexpr StateId NeverSaved = ~StateId{0};

    BriefingDocument& document_;
    Platform& platform_;
    QUndoStack* history_ = nullptr;
    std::string file_;
    std::vector<Finding> findings_;
    StateId saved_ = 0;
    StateId base_ = 0;    // the state at the history's first index
    StateId next_ = 1;
    std::unordered_map<const QUndoCommand*, StateId> stateAfter_;
    std::unordered_set<FileState*> kept_;
    std::function<void()> waiting_;
    bool pushing_ = false;

    RecoveryFolder folder_;
    bool claimed_ = false;
    std::optional<HeldRecovery> own_;  // once claimed_
    std::optional<RecoveryFile> ownFile_;  // kept after the end, for the tests' look
    RecoverySchedule* schedule_ = nullptr;
    bool warnedUnprotected_ = false;
};

}  // namespace veltrin
