// The open briefing's session: the states of the history, the file and saved state that travel
// with the steps of New and Open, the unsaved question and the recovery file.
#include "ui/briefingsession.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QUndoStack>

#include "platform/paths.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/recentfiles.h"
#include "ui/undocommands.h"

namespace veltrin {

namespace {

// A step of New or Open: the document's step as it is, and with it the other briefing's file and
// saved state, exchanged with the session's on every undo and redo.
class ReplacingStep : public QUndoCommand {
public:
    ReplacingStep(std::unique_ptr<QUndoCommand> inner, BriefingSession& session,
                  BriefingSession::FileState other)
        : inner_(std::move(inner)), session_(session), other_(std::move(other))
    {
        setText(inner_->text() + '\n' + inner_->actionText());
    }

    void undo() override
    {
        inner_->undo();
        session_.swapFileState(other_);
    }

    void redo() override
    {
        // The push's redo: the session has taken the new file already.
        inner_->redo();
        if (pushed_)
            session_.swapFileState(other_);
        pushed_ = true;
    }

private:
    std::unique_ptr<QUndoCommand> inner_;
    BriefingSession& session_;
    BriefingSession::FileState other_;
    bool pushed_ = false;
};

}  // namespace

BriefingSession::BriefingSession(BriefingDocument& document, Platform& platform,
                                 SessionOptions options, QObject* parent)
    : QObject(parent), document_(document), platform_(platform),
      folder_(platform.programFolder(), options.dataFolder)
{
    history_ = new QUndoStack(this);
    history_->setUndoLimit(HistoryLimit);
    connect(history_, &QUndoStack::indexChanged, this, [this] { historyMoved(); });
    schedule_ = new RecoverySchedule([this] { writeRecovery(); }, options.recoveryInterval, this);
}

BriefingSession::~BriefingSession()
{
    // The steps go first: nothing they tell may reach a session being destroyed.
    disconnect(history_, nullptr, this, nullptr);
    delete history_;
    history_ = nullptr;
}

void BriefingSession::claimRecovery()
{
    if (claimed_)
        return;
    claimed_ = true;
    own_ = folder_.claimOwn();
    if (own_)
        ownFile_ = own_->file();
}

std::string BriefingSession::fileName() const
{
    return toFileSystem(QFileInfo(fromFileSystem(file_)).fileName());
}

BriefingSession::StateId BriefingSession::state() const
{
    const int index = history_->index();
    if (index == 0)
        return base_;
    const auto found = stateAfter_.find(history_->command(index - 1));
    return found == stateAfter_.end() ? NeverSaved - 1 : found->second;
}

void BriefingSession::record(std::unique_ptr<QUndoCommand> step)
{
    if (!step)
        return;
    const int before = history_->index();
    const QUndoCommand* first = history_->count() > 0 ? history_->command(0) : nullptr;
    const StateId firstState = first ? stateAfter_[first] : 0;
    QUndoCommand* raw = step.release();
    // The state ids are set before the session takes the history's new index.
    pushing_ = true;
    history_->push(raw);
    pushing_ = false;
    const int after = history_->index();
    const QUndoCommand* top = after > 0 ? history_->command(after - 1) : nullptr;
    if (top == raw) {
        stateAfter_[raw] = fresh();
        // At the limit the oldest step goes: its state is the one at the first index now.
        if (before == history_->undoLimit() && first)
            base_ = firstState;
    } else if (top && after == before) {
        // Joined into the step before: that step now ends in a briefing of its own.
        stateAfter_[top] = fresh();
    }
    // (A join that undid the step before leaves the state below it, which keeps its id.)
    if (stateAfter_.size() > 4 * static_cast<std::size_t>(HistoryLimit) + 16) {
        std::unordered_map<const QUndoCommand*, StateId> live;
        for (int i = 0; i < history_->count(); ++i)
            live.emplace(history_->command(i), stateAfter_[history_->command(i)]);
        stateAfter_ = std::move(live);
    }
    historyMoved();
}

void BriefingSession::opened(std::unique_ptr<QUndoCommand> step, const std::string& path)
{
    FileState before{file_, saved_};
    if (step)
        record(std::make_unique<ReplacingStep>(std::move(step), *this, std::move(before)));
    file_ = path;
    saved_ = state();
    RecentFiles::add(fromFileSystem(path));
    emit recentChanged();
    historyMoved();
}

void BriefingSession::renewed(std::unique_ptr<QUndoCommand> step, bool blank)
{
    FileState before{file_, saved_};
    if (step)
        record(std::make_unique<ReplacingStep>(std::move(step), *this, std::move(before)));
    file_.clear();
    // What New keeps (the mission texts) is saved nowhere yet.
    saved_ = blank ? state() : NeverSaved;
    historyMoved();
}

void BriefingSession::openFailed()
{
    file_.clear();
    historyMoved();
}

bool BriefingSession::save(const std::string& path)
{
    if (!SaveBriefingTo(document_, platform_, path)) {
        dropWaiting();
        return false;
    }
    file_ = path;
    saved_ = state();
    emit saved();
    RecentFiles::add(fromFileSystem(path));
    emit recentChanged();
    historyMoved();
    if (waiting_) {
        // After the chooser that asked where has closed.
        QTimer::singleShot(0, this, [goOn = std::move(waiting_)] { goOn(); });
        waiting_ = nullptr;
    }
    return true;
}

bool BriefingSession::settle(std::function<void()> goOn)
{
    if (!isModified())
        return true;
    // The box's texts are Windows-1252, the file's name is in the file system's encoding.
    const std::string question =
        file_.empty() ? std::string("The briefing has changes that are not saved. Save them?")
                      : "The briefing has changes that are not saved. Save them to " +
                            toCp1252(QFileInfo(fromFileSystem(file_)).fileName()) + "?";
    switch (platform_.messageBox(question, std::nullopt, Buttons::SaveDiscardCancel)) {
    case Answer::Save:
        if (file_.empty()) {
            waiting_ = std::move(goOn);
            emit wantsFile();
            return false;
        }
        return save(file_);
    case Answer::Discard:
        // The changes stay protected until the command has really replaced them.
        return true;
    default:
        return false;
    }
}

void BriefingSession::dropWaiting() { waiting_ = nullptr; }

void BriefingSession::swapFileState(FileState& other)
{
    std::swap(file_, other.file);
    std::swap(saved_, other.saved);
    // The history tells of its new index after the step has returned.
}

void BriefingSession::historyMoved()
{
    if (!history_ || pushing_)
        return;
    const bool modified = isModified();
    if (modified) {
        schedule_->changed();
    } else {
        schedule_->cancel();
        if (own_)
            own_->file().remove();
    }
    emit changed();
}

void BriefingSession::writeRecovery()
{
    // Back at the saved state there is nothing to recover.
    if (!isModified()) {
        if (own_)
            own_->file().remove();
        return;
    }
    claimRecovery();
    if (own_ && own_->file().write(document_, file_))
        return;
    const QString where = own_ ? own_->file().path() : folder_.folder();
    qWarning("The recovery file %s could not be written.", qPrintable(where));
    // Told once: the user's work is at risk until it is saved, and the user should know where
    // the protection should have been.
    if (warnedUnprotected_)
        return;
    warnedUnprotected_ = true;
    platform_.messageBox("The recovery file could not be written in " + toCp1252(where) +
                             ". Until the briefing is saved, a crash will lose the changes.",
                         std::nullopt, Buttons::Ok);
}

void BriefingSession::offerRecovery(const std::function<void(BriefingDocument&)>& restore)
{
    for (HeldRecovery& left : folder_.claimLeftBehind()) {
        if (own_ && left.file().path() == own_->file().path())
            continue;
        if (!left.file().exists()) {
            left.release();
            continue;
        }
        auto recovered = left.file().read();
        if (!recovered) {
            platform_.messageBox("The recovery file of an earlier run could not be read; it has been "
                                 "removed.",
                                 std::nullopt, Buttons::Ok);
            left.discard();
            continue;
        }
        const QString when = QLocale().toString(left.file().writtenAt(), QLocale::ShortFormat);
        const std::string question =
            "The editor was not closed properly. Restore the briefing from " + toCp1252(when) + "?";
        const Answer answer = platform_.messageBox(question, std::nullopt, Buttons::YesNo);
        // Escape or the close box answers nothing: this file, the only copy of that run's work,
        // and the older ones wait for the next start, as they do after a Yes.
        if (answer == Answer::Cancel)
            return;
        if (answer != Answer::Yes) {
            left.discard();
            continue;
        }
        // The restored briefing is not in the history: nothing undoes it back to the blank
        // start, and it counts as changed until it is saved.
        restore(recovered->document);
        history_->clear();
        base_ = fresh();
        file_ = recovered->fileName;
        // Earlier versions kept the chooser's bare name, which lies in the program folder.
        if (!file_.empty() && !QFileInfo(fromFileSystem(file_)).isAbsolute())
            file_ = joinPath(platform_.programFolder(), file_);
        saved_ = NeverSaved;
        historyMoved();
        // This editor's own file takes the briefing over before the one left behind goes; the
        // other files left behind stay for the next start.
        claimRecovery();
        if (own_ && own_->file().write(document_, file_))
            left.discard();
        return;
    }
}

void BriefingSession::end()
{
    // Nothing is claimed after the end.
    claimed_ = true;
    schedule_->cancel();
    if (own_)
        own_->discard();
    own_.reset();
}

}  // namespace veltrin
