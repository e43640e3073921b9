// The spelling rule of the check at the editor's limits and on a briefing of a usual size: a
// full-size briefing (256 dialogues of 64 KB of prose with typos in it) and the sample, against the
// check without spelling.
#include <benchmark/benchmark.h>

#include <string>

#include "check/briefingcheck.h"
#include "projectfile/projectfile.h"
#include "spelling/spelling.h"
#include "support/samples.h"
#include "support/scriptedplatform.h"

namespace {

using namespace veltrin;

// Prose of `size` bytes from the sample's lines, one word in forty misspelt.
std::string prose(std::size_t size, int seed)
{
    static const char* const words[] = {
        "Captain", "the", "enemy", "has", "pulled", "back", "across", "river", "We", "move", "at",
        "first", "light", "Scouts", "report", "that", "old", "stone", "bridge", "still", "stands",
        "It", "is", "only", "crossing", "for", "our", "tanks", "Smoke", "over", "village", "north",
        "Farmers", "say", "soldiers", "came", "through", "last", "night", "Signal", "intercepted",
        "bringing", "guns", "into", "outpost", "south", "east", "Silence", "before", "they", "can",
        "shell", "Good", "luck", "column", "crossed", "without", "loss", "Well", "done", "fallen"};
    constexpr int count = sizeof words / sizeof *words;
    std::string text;
    text.reserve(size + 16);
    for (int i = seed; text.size() < size; ++i) {
        std::string word = words[(i * 7) % count];
        if (i % 40 == 0 && word.size() > 3)
            std::swap(word[1], word[2]);  // a typo: two letters swapped
        text += word;
        text += i % 12 == 11 ? ". " : " ";
    }
    text.resize(size);
    return text;
}

BriefingDocument fullSizeProse()
{
    BriefingDocument d;
    while (d.AddAction()) {
    }
    for (int i = 0; i < BriefingDocument::Capacity; ++i)
        d.Actions[i] = testing::dialogueAction("PARKER_1.CUT", prose(64 * 1024, i));
    d.TerrainText = "River valley";
    d.DescriptionText = prose(4096, 1);
    d.VictoryText = prose(1024, 2);
    d.DefeatText = prose(1024, 3);
    return d;
}

BriefingDocument sample()
{
    BriefingDocument d;
    testing::ScriptedPlatform platform;
    LoadBriefingFrom(d, platform, VELTRIN_SAMPLES_DIR "/Sample.brf");
    return d;
}

void BM_Check(benchmark::State& state)
{
    const BriefingDocument d = state.range(0) ? fullSizeProse() : sample();
    Spelling spelling(dictionaryFolders("/nonexistent"));
    spelling.useProjectList(VELTRIN_SAMPLES_DIR "/Sample.dic");
    const WordSpeller* speller = state.range(1) ? spelling.forLanguage("en_US") : nullptr;
    if (state.range(1) && !speller) {
        state.SkipWithError("no en_US dictionary");
        return;
    }
    int notes = 0;
    for (auto _ : state) {
        const CheckResult result = checkBriefing(d, std::nullopt, speller);
        notes = result.summary.notes;
        benchmark::DoNotOptimize(result);
    }
    state.counters["notes"] = notes;
}

}  // namespace

BENCHMARK(BM_Check)
    ->ArgNames({"full_size", "spelling"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
