// What the preview's sound module gives the window: a player of WAV files made by the module's
// one exported function. The window loads the module when the preview first plays a sound, so
// that Qt Multimedia and the libraries it brings are not loaded at every start.
#pragma once

#include <QString>

namespace veltrin {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Why the preview is silent (no audio device, a sound that failed), empty while it is not.
    virtual QString silence() const = 0;
    virtual void play(const QString& file) = 0;
    virtual void stop() = 0;
};

// The module's entry point, looked up by this name; the caller owns what it returns.
using MakeSoundPlayer = SoundPlayer* (*)();
inline constexpr char MakeSoundPlayerName[] = "veltrin_make_sound_player";

}  // namespace veltrin
