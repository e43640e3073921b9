// The preview's sound module: plays WAV files through Qt Multimedia when the machine has an audio
// device. Built as a library of its own that the window loads on the preview's first sound.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "ui/sound/soundplayer.h"

namespace veltrin {
namespace {

class MultimediaPlayer final : public SoundPlayer {
public:
    MultimediaPlayer()
    {
        if (QMediaDevices::audioOutputs().isEmpty()) {
            silence_ = "No audio device: the preview plays silent.";
            return;
        }
        effect_ = std::make_unique<QSoundEffect>();
        QObject::connect(effect_.get(), &QSoundEffect::statusChanged, [this] {
            if (effect_->status() == QSoundEffect::Error)
                silence_ = "A sound could not be played: " + effect_->source().fileName() + ".";
        });
    }

    QString silence() const override { return silence_; }

    void play(const QString& file) override
    {
        if (!effect_)
            return;
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(file));
        effect_->play();
    }

    void stop() override
    {
        if (effect_)
            effect_->stop();
    }

private:
    QString silence_;
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace
}  // namespace veltrin

extern "C" Q_DECL_EXPORT veltrin::SoundPlayer* veltrin_make_sound_player()
{
    return new veltrin::MultimediaPlayer;
}
