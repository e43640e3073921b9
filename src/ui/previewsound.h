// The preview's sound: plays a step's WAV file when the machine has an audio device, and says
// why it is silent when it has none. The preview's timing never waits on it.
#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

namespace veltrin {

class PreviewSound : public QObject {
public:
    explicit PreviewSound(QObject* parent = nullptr);

    // False without an audio device, or after the device failed.
    bool available() const { return available_; }
    // Why the preview is silent, empty while it is not.
    const QString& silence() const { return silence_; }

    void play(const QString& file);
    void stop();

private:
    bool available_ = false;
    QString silence_;
    QSoundEffect* effect_ = nullptr;
};

}  // namespace veltrin
