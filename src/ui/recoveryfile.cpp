// Writing, reading and removing the recovery file, and the timer that writes it.
#include "ui/recoveryfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "platform/textfile.h"
#include "projectfile/itemreader.h"
#include "projectfile/projectfile.h"

namespace veltrin {

namespace {

constexpr int DefaultInterval = 30'000;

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

}  // namespace

int recoveryInterval()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VELTRIN_RECOVERY_INTERVAL_MS", &ok);
    return ok && ms > 0 ? ms : DefaultInterval;
}

RecoveryFile::RecoveryFile(const std::string& programFolder, const QString& dataFolder)
{
    const QString base =
        dataFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             : dataFolder;
    // Two copies of the editor in two game folders keep two briefings apart.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(programFolder), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    path_ = base + "/recovery/briefing-" + QString::fromLatin1(hash) + ".brf";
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
