// The preview's sound through Qt Multimedia.
#include "ui/previewsound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace veltrin {

PreviewSound::PreviewSound(QObject* parent) : QObject(parent)
{
    if (QMediaDevices::audioOutputs().isEmpty()) {
        silence_ = "No audio device: the preview plays silent.";
        return;
    }
    available_ = true;
    effect_ = new QSoundEffect(this);
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
        if (effect_->status() == QSoundEffect::Error)
            silence_ = "A sound could not be played: " + effect_->source().fileName() + ".";
    });
}

void PreviewSound::play(const QString& file)
{
    if (!available_ || file.isEmpty())
        return;
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->play();
}

void PreviewSound::stop()
{
    if (effect_)
        effect_->stop();
}

}  // namespace veltrin
