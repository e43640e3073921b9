// Writing, reading and removing a recovery file, the locks that tell a live editor's file from
// one left behind, and the timer that writes it.
#include "ui/recoveryfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSet>
#include <QSysInfo>
#include <QUrl>
#include <algorithm>

#include "platform/textfile.h"
#include "projectfile/itemreader.h"
#include "projectfile/projectfile.h"

namespace veltrin {

namespace {

// A file name may hold any character; the project file's text item holds no straight quote, so
// the name is kept percent-encoded.
std::string encodedName(const std::string& name)
{
    return QUrl::toPercentEncoding(QByteArray::fromStdString(name)).toStdString();
}

std::string decodedName(const std::string& item)
{
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(item)).toStdString();
}

std::string toFileSystem(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString lockPathOf(const QString& path)
{
    return path.endsWith(".brf") ? path.left(path.size() - 4) + ".lock" : path + ".lock";
}

// The recovery files this process holds, by their lock's path. Never destroyed: a hold may end
// as late as the program does.
QSet<QString>& heldHere()
{
    static auto* held = new QSet<QString>;
    return *held;
}

// A lock is stale only when its process has ended: a live editor keeps its lock however long
// it runs, so age never counts.
std::unique_ptr<QLockFile> tryLockFor(const QString& path)
{
    const QString lockPath = lockPathOf(path);
    if (heldHere().contains(lockPath))
        return nullptr;
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // A lock naming this process's own id, which this process does not hold, was left by an
    // earlier process that had the id: ids come round again, and a sandbox gives every start the
    // same one. The toolkit takes it for a live lock.
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &program) &&
        pid == QCoreApplication::applicationPid() &&
        (host.isEmpty() || host == QSysInfo::machineHostName()) && lock->removeStaleLockFile() &&
        lock->tryLock(0))
        return lock;
    return nullptr;
}

}  // namespace

int recoveryInterval()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELTRIN_RECOVERY_INTERVAL_MS", &ok);
    return ok && ms > 0 ? ms : DefaultRecoveryInterval;
}

bool RecoveryFile::exists() const { return QFileInfo::exists(path_); }

QDateTime RecoveryFile::writtenAt() const { return QFileInfo(path_).lastModified(); }

bool RecoveryFile::write(const BriefingDocument& document, const std::string& fileName) const
{
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    // The reader of project files passes over what follows the fourth mission text.
    std::string bytes = projectFileText(document);
    bytes += '"' + encodedName(fileName) + "\"\r\n";
    return writeWholeFile(toFileSystem(path_), bytes);
}

std::optional<RecoveryFile::Recovered> RecoveryFile::read() const
{
    const auto bytes = readWholeFile(toFileSystem(path_));
    if (!bytes)
        return std::nullopt;
    auto parsed = parseProjectFile(*bytes);
    // The editor writes all four mission texts: a file without them is damaged.
    if (!parsed || parsed->firstRelease)
        return std::nullopt;
    Recovered r{std::move(parsed->document), {}};
    // The name stands behind the briefing exactly as the writer put it there.
    const std::string briefing = projectFileText(r.document);
    if (std::string_view(*bytes).starts_with(briefing)) {
        ItemReader names(std::string_view(*bytes).substr(briefing.size()));
        if (auto name = names.readText())
            r.fileName = decodedName(*name);
    }
    return r;
}

void RecoveryFile::remove() const { QFile::remove(path_); }

HeldRecovery::HeldRecovery(QString path, std::unique_ptr<QLockFile> lock)
    : file_(std::move(path)), lock_(std::move(lock))
{
    if (lock_)
        heldHere().insert(lockPathOf(file_.path()));
}

HeldRecovery::~HeldRecovery() { release(); }

HeldRecovery& HeldRecovery::operator=(HeldRecovery&& other) noexcept
{
    if (this != &other) {
        release();
        file_ = std::move(other.file_);
        lock_ = std::move(other.lock_);
    }
    return *this;
}

void HeldRecovery::discard()
{
    file_.remove();
    release();
}

void HeldRecovery::release()
{
    if (lock_) {
        heldHere().remove(lockPathOf(file_.path()));
        lock_->unlock();
    }
    lock_.reset();
}

RecoveryFolder::RecoveryFolder(const std::string& programFolder, const QString& dataFolder)
{
    const QString base =
        dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             : dataFolder;
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(programFolder), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    folder_ = base + "/recovery";
    prefix_ = "briefing-" + QString::fromLatin1(hash);
}

std::optional<HeldRecovery> RecoveryFolder::claimOwn() const
{
    if (!QDir().mkpath(folder_))
        return std::nullopt;
    // The process id keeps running editors apart; a number after it passes over a file that an
    // earlier process of the same id left behind.
    const QString stem = folder_ + "/" + prefix_ + "-" + QString::number(QCoreApplication::applicationPid());
    for (int n = 0; n < 1000; ++n) {
        const QString path = stem + "-" + QString::number(n) + ".brf";
        if (QFileInfo::exists(path) || QFileInfo::exists(lockPathOf(path)))
            continue;
        auto lock = tryLockFor(path);
        if (!lock)
            return std::nullopt;
        return HeldRecovery(path, std::move(lock));
    }
    return std::nullopt;
}

std::vector<HeldRecovery> RecoveryFolder::claimLeftBehind() const
{
    // The prefix, then "-pid-n" (the single file of earlier versions has no number), then
    // ".brf"; the writer's temporary files end otherwise.
    const auto ours = [this](const QString& name) {
        if (!name.startsWith(prefix_) || !name.endsWith(".brf"))
            return false;
        const QStringView numbers = QStringView(name).mid(prefix_.size(), name.size() - prefix_.size() - 4);
        if (numbers.isEmpty())
            return true;
        const auto parts = numbers.split(u'-');
        return parts.size() == 3 && parts[0].isEmpty() &&
               std::all_of(parts.begin() + 1, parts.end(), [](QStringView part) {
                   return !part.isEmpty() &&
                          std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
               });
    };
    struct Found {
        QString path;
        QDateTime written;
    };
    // The names alone, unsorted: only this editor's files are looked at more closely, and they
    // are sorted by their age below.
    const QDir dir(folder_);
    const QStringList names = dir.entryList(QDir::Files, QDir::Unsorted);
    std::vector<Found> found;
    for (const QString& name : names) {
        if (ours(name)) {
            const QString path = dir.filePath(name);
            found.push_back({path, QFileInfo(path).lastModified()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.written > b.written; });
    std::vector<HeldRecovery> claimed;
    for (const Found& f : found) {
        if (auto lock = tryLockFor(f.path))
            claimed.emplace_back(f.path, std::move(lock));
    }

    // An editor takes its lock at its start and writes its file at the first change to keep: one
    // that ended before that (killed at a logout with nothing edited, say) left a lock that
    // guards nothing. One is left at every such end, and every start lists them all, so they
    // are removed; the lock of an editor that still runs is not.
    const QSet<QString> present(names.begin(), names.end());
    for (const QString& name : names) {
        if (!name.startsWith(prefix_) || !name.endsWith(".lock"))
            continue;
        const QString file = name.left(name.size() - 5) + ".brf";
        if (!present.contains(file) && ours(file)) {
            if (auto lock = tryLockFor(dir.filePath(file)))
                lock->unlock();
        }
    }
    return claimed;
}

RecoverySchedule::RecoverySchedule(std::function<void()> write, int interval, QObject* parent)
    : QObject(parent), write_(std::move(write))
{
    timer_.setSingleShot(true);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] { write_(); });
}

void RecoverySchedule::changed()
{
    if (!timer_.isActive())
        timer_.start();
}

void RecoverySchedule::cancel() { timer_.stop(); }

}  // namespace veltrin
