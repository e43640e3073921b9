// The preview's sound module: not loaded until the first sound, then loaded once; a preview
// without it plays silent and says why.
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "ui/previewsound.h"

using namespace veltrin;

namespace {

// Whether Qt Multimedia is mapped into this process.
bool multimediaLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

TEST(PreviewSound, LoadsTheMultimediaModuleAtTheFirstSoundOnly)
{
    PreviewSound sound;
    int told = 0;
    sound.onSilenceChanged([&] { ++told; });
    sound.stop();
    sound.play({});  // a step without a sound plays nothing
    EXPECT_FALSE(multimediaLoaded());
    EXPECT_EQ(sound.silence(), "");

    sound.play("no such file.wav");
    EXPECT_TRUE(multimediaLoaded());
    // Loaded: whatever it says is about the audio device or the sound, not a missing module.
    EXPECT_FALSE(sound.silence().contains("module")) << sound.silence().toStdString();
    sound.play("no such file.wav");
    EXPECT_LE(told, 1);
}

TEST(PreviewSound, WithoutItsModuleThePreviewPlaysSilentAndSaysSo)
{
    PreviewSound sound(nullptr, {QCoreApplication::applicationDirPath() + "/no modules here"});
    int told = 0;
    sound.onSilenceChanged([&] { ++told; });
    sound.play("sample_parker01.wav");
    sound.play("sample_parker01.wav");
    sound.stop();
    EXPECT_EQ(sound.silence(), "The sound module libveltrin_sound.so is missing: the preview plays silent.");
    EXPECT_EQ(told, 1);
}

}  // namespace
