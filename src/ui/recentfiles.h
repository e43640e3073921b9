// The projects last opened or saved, newest first, kept in the user's settings so that every
// running editor and the next start share them.
#pragma once

#include <QString>
#include <QStringList>

namespace veltrin {

namespace RecentFiles {

// The list holds this many projects at most.
inline constexpr int Limit = 8;

QStringList list();
// Puts path first; an earlier place of the same file goes.
void add(const QString& path);
void remove(const QString& path);
void clear();

}  // namespace RecentFiles

}  // namespace veltrin
