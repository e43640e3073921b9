// The recovery files: each running editor writes its unsaved briefing now and then to a file of
// its own in the user's data folder, held with a lock while it runs, so that a crash or a killed
// editor loses at most the last half minute; the next start offers the files whose editor is gone.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/briefingdocument.h"

namespace veltrin {

// How often the recovery file is written at most while there are unsaved changes.
inline constexpr int DefaultRecoveryInterval = 30'000;
// DefaultRecoveryInterval, or the milliseconds in VELTRIN_RECOVERY_INTERVAL_MS, which the tests
// use to wait less. Read once at the program's start.
int recoveryInterval();

// One recovery file: the briefing in the project file's form, then the name of the file it
// belongs to.
class RecoveryFile {
public:
    explicit RecoveryFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    bool exists() const;
    // When it was last written.
    QDateTime writtenAt() const;

    // Through the atomic writer; the folder is made when missing. False on failure.
    bool write(const BriefingDocument& document, const std::string& fileName) const;

    struct Recovered {
        BriefingDocument document;
        std::string fileName;
    };
    // No value when the file is missing or does not read as a whole briefing.
    std::optional<Recovered> read() const;

    void remove() const;

private:
    QString path_;
};

// A recovery file with its lock held: while the holder lives no other editor offers or removes
// the file. Ending the hold keeps the file (a crash leaves it so); release() ends it earlier.
class HeldRecovery {
public:
    HeldRecovery(QString path, std::unique_ptr<QLockFile> lock);
    ~HeldRecovery();
    HeldRecovery(HeldRecovery&&) noexcept = default;
    HeldRecovery& operator=(HeldRecovery&& other) noexcept;

    const RecoveryFile& file() const { return file_; }
    // Removes the file, then its lock.
    void discard();
    void release();

private:
    RecoveryFile file_;
    std::unique_ptr<QLockFile> lock_;
};

// The recovery files of one program folder in dataFolder's "recovery" folder (without a
// dataFolder, the user's application data folder: QStandardPaths::AppLocalDataLocation). Two
// copies of the editor in two game folders keep their briefings apart.
class RecoveryFolder {
public:
    explicit RecoveryFolder(const std::string& programFolder, const QString& dataFolder = {});

    const QString& folder() const { return folder_; }

    // A new file of this editor's own, its lock held; no value when the folder cannot be made
    // or the lock cannot be written there.
    std::optional<HeldRecovery> claimOwn() const;

    // The files whose editor is gone (no lock, or a lock whose process has ended), newest first,
    // each held from now on; a live editor's file is never among them. The locks of editors that
    // ended before they wrote a file are removed.
    std::vector<HeldRecovery> claimLeftBehind() const;

private:
    QString folder_;
    QString prefix_;
};

// Calls write at most once per interval, and only after a change: the first change after a write
// (or after the start) starts the wait, further changes in it add nothing.
class RecoverySchedule : public QObject {
    Q_OBJECT

public:
    RecoverySchedule(std::function<void()> write, int interval, QObject* parent = nullptr);

    void changed();
    // Nothing is left to write (the briefing was saved, discarded or replaced).
    void cancel();
    bool pending() const { return timer_.isActive(); }

private:
    std::function<void()> write_;
    QTimer timer_;
};

}  // namespace veltrin
