// The speech synthesiser behind the scratch voices: espeak-ng where the build found it.
#pragma once

#include <memory>
#include <string>

#include "voices/scratchvoices.h"

namespace veltrin {

// A synthesiser, or none when this build has no speech (the Windows build) or the library's
// data cannot be loaded; `why` then says which.
std::unique_ptr<Synthesizer> makeSynthesizer(std::string* why = nullptr);

}  // namespace veltrin
