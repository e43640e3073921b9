// The recovery file: the unsaved briefing written now and then to the user's data folder, so that
// a crash or a killed editor loses at most the last half minute, and read back at the next start.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "document/briefingdocument.h"

namespace veltrin {

// How often the recovery file is written at most while there are unsaved changes: 30 seconds,
// or the milliseconds in VELTRIN_RECOVERY_INTERVAL_MS, which the tests use to wait less.
int recoveryInterval();

class RecoveryFile {
public:
    // One file per program folder, in dataFolder's "recovery" folder; without a dataFolder the
    // user's application data folder (QStandardPaths::AppLocalDataLocation).
    explicit RecoveryFile(const std::string& programFolder, const QString& dataFolder = {});

    const QString& path() const { return path_; }
    bool exists() const;
    // When it was last written.
    QDateTime writtenAt() const;

    // The document in the project file's form, then the name of the file it was last opened
    // from or saved to (empty when none), through the atomic writer. False on failure.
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
