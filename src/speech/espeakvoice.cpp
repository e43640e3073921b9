// Scratch voices spoken by espeak-ng through its C API, synchronously, into memory. The library
// (with the sound servers' libraries it brings) is loaded when the first voice is asked for, so
// that the editor's start and its other commands do not pay for it.
#include <espeak-ng/speak_lib.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/dynamiclibrary.h"
#include "speech/speech.h"
#include "voices/wavfile.h"

namespace veltrin {

namespace {

// The voice variants a speaker is given one of: men's and women's voices of every language.
constexpr std::array<const char*, 13> Variants = {"m1", "m2", "m3", "m4", "m5", "m6", "m7",
                                                  "f1", "f2", "f3", "f4", "f5", "m8"};

// The library's functions that the scratch voices call.
struct Espeak {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_Synchronize) synchronize = nullptr;
};

// The library loaded once for the program's life, or null when it cannot be.
const Espeak* loadEspeak()
{
    static const std::optional<Espeak> loaded = []() -> std::optional<Espeak> {
        void* library = dlopen(VELTRIN_ESPEAK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        Espeak api;
        if (!resolve(library, "espeak_Initialize", api.initialize) ||
            !resolve(library, "espeak_SetSynthCallback", api.setSynthCallback) ||
            !resolve(library, "espeak_SetVoiceByName", api.setVoiceByName) ||
            !resolve(library, "espeak_Synth", api.synth) ||
            !resolve(library, "espeak_Synchronize", api.synchronize))
            return std::nullopt;
        return api;
    }();
    return loaded ? &*loaded : nullptr;
}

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
    EspeakSynthesizer(const Espeak& api, int rate) : api_(api), rate_(rate) {}

    std::string voiceFor(std::string_view speaker, std::string_view language) const override
    {
        return espeakLanguage(language) + "+" + Variants[stableHash(speaker) % Variants.size()];
    }

    std::optional<std::vector<std::int16_t>> speak(std::string_view text, const std::string& voice) override
    {
        if (api_.setVoiceByName(voice.c_str()) != EE_OK) {
            // A language without that variant still speaks in its plain voice.
            const std::string plain = voice.substr(0, voice.find('+'));
            if (api_.setVoiceByName(plain.c_str()) != EE_OK)
                return std::nullopt;
        }
        std::vector<std::int16_t> samples;
        gathered = &samples;
        const std::string spoken(text);
        const espeak_ERROR result = api_.synth(spoken.c_str(), spoken.size() + 1, 0, POS_CHARACTER, 0,
                                               espeakCHARS_UTF8, nullptr, nullptr);
        api_.synchronize();
        gathered = nullptr;
        if (result != EE_OK)
            return std::nullopt;
        return resampled(samples, rate_);
    }

private:
    // The library's name of a language given as a translation file gives it: "pt_BR" is its
    // "pt-br", "sr@latin" its "sr"; a region it has no voice for ("de_AT") speaks the plain
    // language. A language it does not know at all keeps its name, and its lines are told as not
    // spoken. English without a language.
    std::string espeakLanguage(std::string_view language) const
    {
        std::string lang(language.substr(0, language.find('@')));
        for (char& c : lang)
            c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lang.empty())
            return "en";
        if (api_.setVoiceByName(lang.c_str()) == EE_OK)
            return lang;
        const std::string plain = lang.substr(0, lang.find('-'));
        return plain != lang && api_.setVoiceByName(plain.c_str()) == EE_OK ? plain : lang;
    }

    const Espeak& api_;
    int rate_;
};

}  // namespace

std::unique_ptr<Synthesizer> makeSynthesizer(std::string* why)
{
    const Espeak* api = loadEspeak();
    if (!api) {
        if (why)
            *why = std::string("The speech synthesiser espeak-ng (") + VELTRIN_ESPEAK_LIBRARY +
                   ") could not be loaded, so no scratch voices can be made.";
        return nullptr;
    }
    // The library holds one state for the whole program: it is set up once and kept.
    static const int rate = [api] {
        const int r = api->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0)
            api->setSynthCallback(gather);
        return r;
    }();
    if (rate <= 0) {
        if (why)
            *why = "The speech synthesiser espeak-ng could not load its data, so no scratch "
                   "voices can be made.";
        return nullptr;
    }
    return std::make_unique<EspeakSynthesizer>(*api, rate);
}

}  // namespace veltrin
