// A build without espeak-ng has no scratch voices.
#include "speech/speech.h"

namespace veltrin {

std::unique_ptr<Synthesizer> makeSynthesizer(std::string* why)
{
    if (why)
        *why = "This build of the editor has no speech synthesiser (espeak-ng), so it cannot make "
               "scratch voices.";
    return nullptr;
}

}  // namespace veltrin
