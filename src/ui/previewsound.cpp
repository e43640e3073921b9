// The preview's sound, loaded as a module on its first use.
#include "ui/previewsound.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "ui/sound/soundplayer.h"

namespace veltrin {

// Finds, loads and drives the player that makes the sound. The first play() with a non-empty file
// name calls load(), which tries the folders in order and keeps either a player or the message in
// missing_. From then on play() and stop() only forward to that player, and do nothing without
// one.
QStringList soundModuleFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath() + "/" VELTRIN_MODULE_FOLDER};
    if (const QString built = VELTRIN_BUILD_MODULE_DIR; !folders.contains(built))
        folders << built;
    return folders;
}

PreviewSound::PreviewSound(QObject* parent, QStringList moduleFolders)
    : QObject(parent), moduleFolders_(std::move(moduleFolders))
{
}

PreviewSound::~PreviewSound() = default;

QString PreviewSound::silence() const
{
    return player_ ? player_->silence() : missing_;
}

void PreviewSound::load()
{
    // Set before the outcome is known, so a failed search is not repeated at every later sound.
    loaded_ = true;
    for (const QString& folder : moduleFolders_) {
        // The library stays loaded for the rest of the run: the player's code lives in it.
        QLibrary module(QDir(folder).filePath(VELTRIN_SOUND_MODULE));
        if (!module.load())
            continue;
        // A module without the factory function is passed over, and the next folder gets its turn.
        if (auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(MakeSoundPlayerName))) {
            player_.reset(make());
            break;
        }
    }
    if (!player_)
        missing_ = "The sound module " VELTRIN_SOUND_MODULE " is missing: the preview plays silent.";
    if (!silence().isEmpty() && silenceChanged_)
        silenceChanged_();
}

void PreviewSound::play(const QString& file)
{
    if (file.isEmpty())
        return;
    if (!loaded_)
        load();
    if (player_)
        player_->play(file);
}

void PreviewSound::stop()
{
    if (player_)
        player_->stop();
}

}  // namespace veltrin
