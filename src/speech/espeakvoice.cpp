// Scratch voices spoken by espeak-ng through its C API, synchronously, into memory.
#include <espeak-ng/speak_lib.h>

#include <array>
#include <cmath>
#include <cstring>

#include "speech/speech.h"
#include "voices/wavfile.h"

namespace veltrin {

namespace {

// The voice variants a speaker is given one of: men's and women's voices of every language.
constexpr std::array<const char*, 13> Variants = {"m1", "m2", "m3", "m4", "m5", "m6", "m7",
                                                  "f1", "f2", "f3", "f4", "f5", "m8"};

// The samples of the text being spoken, gathered by the library's callback.
std::vector<std::int16_t>* gathered = nullptr;

int gather(short* samples, int count, espeak_EVENT*)
{
    if (gathered && samples && count > 0)
        gathered->insert(gathered->end(), samples, samples + count);
    return 0;
}

// FNV-1a, the same in every build, so that a speaker keeps the voice from run to run.
std::uint32_t stableHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Linear resampling to the scratch voices' rate, for a library that speaks at another one.
std::vector<std::int16_t> resampled(const std::vector<std::int16_t>& in, int from)
{
    if (from == static_cast<int>(ScratchSampleRate) || in.empty())
        return in;
    const double step = static_cast<double>(from) / ScratchSampleRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(j);
        const double next = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = static_cast<std::int16_t>(std::lround(in[j] * (1 - f) + next * f));
    }
    return out;
}

class EspeakSynthesizer final : public Synthesizer {
public:
    explicit EspeakSynthesizer(int rate) : rate_(rate) {}

    std::string voiceFor(std::string_view speaker, std::string_view language) const override
    {
        const std::string lang = language.empty() ? std::string("en") : std::string(language);
        return lang + "+" + Variants[stableHash(speaker) % Variants.size()];
    }

    std::optional<std::vector<std::int16_t>> speak(std::string_view text, const std::string& voice) override
    {
        if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
            // A language without that variant still speaks in its plain voice.
            const std::string plain = voice.substr(0, voice.find('+'));
            if (espeak_SetVoiceByName(plain.c_str()) != EE_OK)
                return std::nullopt;
        }
        std::vector<std::int16_t> samples;
        gathered = &samples;
        const std::string spoken(text);
        const espeak_ERROR result = espeak_Synth(spoken.c_str(), spoken.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        gathered = nullptr;
        if (result != EE_OK)
            return std::nullopt;
        return resampled(samples, rate_);
    }

private:
    int rate_;
};

}  // namespace

std::unique_ptr<Synthesizer> makeSynthesizer(std::string* why)
{
    // The library holds one state for the whole program: it is set up once and kept.
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        if (why)
            *why = "The speech synthesiser espeak-ng could not load its data, so no scratch "
                   "voices can be made.";
        return nullptr;
    }
    espeak_SetSynthCallback(gather);
    return std::make_unique<EspeakSynthesizer>(rate);
}

}  // namespace veltrin
