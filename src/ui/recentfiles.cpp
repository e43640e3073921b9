// The recent projects in QSettings: the program's own settings file of the user.
#include "ui/recentfiles.h"

#include <QFileInfo>
#include <QSettings>

namespace veltrin::RecentFiles {

namespace {

constexpr const char* Key = "recentFiles";

QSettings settings() { return QSettings("veltrin-briefing-editor", "veltrin-briefing-editor"); }

// One file has one place in the list, however its path was written.
QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

}  // namespace

QStringList list()
{
    QStringList paths = settings().value(Key).toStringList();
    if (paths.size() > Limit)
        paths.erase(paths.begin() + Limit, paths.end());
    return paths;
}

void add(const QString& path)
{
    const QString file = canonical(path);
    QStringList paths = list();
    paths.removeAll(file);
    paths.prepend(file);
    while (paths.size() > Limit)
        paths.removeLast();
    settings().setValue(Key, paths);
}

void remove(const QString& path)
{
    QStringList paths = list();
    paths.removeAll(path);
    settings().setValue(Key, paths);
}

void clear() { settings().remove(Key); }

}  // namespace veltrin::RecentFiles
