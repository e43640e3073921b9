// The preview's sound: plays a step's WAV file when the machine has an audio device, and says
// why it is silent when it has none. The sound itself lives in a module (ui/sound/) loaded at
// the first sound the preview plays; without the module the preview plays silent and says so.
// The preview's timing never waits on it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace veltrin {

class SoundPlayer;

// The folders the sound module is looked for in: the one beside the executable, then the one the
// build made (so that the tests, which run from elsewhere, find it too).
QStringList soundModuleFolders();

class PreviewSound : public QObject {
public:
    explicit PreviewSound(QObject* parent = nullptr, QStringList moduleFolders = soundModuleFolders());
    ~PreviewSound() override;

    // Why the preview is silent, empty while it is not (or while no sound has been played yet).
    QString silence() const;
    // Told when silence() changes, which is at the first sound when the module is loaded.
    void onSilenceChanged(std::function<void()> told) { silenceChanged_ = std::move(told); }

    void play(const QString& file);
    void stop();

private:
    void load();

    QStringList moduleFolders_;
    bool loaded_ = false;
    QString missing_;  // why the module could not be loaded
    std::unique_ptr<SoundPlayer> player_;
    std::function<void()> silenceChanged_;
};

}  // namespace veltrin
