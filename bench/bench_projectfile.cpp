// Saving and loading project files: a full briefing (256 actions, 1 KB texts) and a project that
// holds one large description, in memory and through the file, in bytes of project file a second.
#include <benchmark/benchmark.h>

#include <string>

#include "projectfile/projectfile.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

namespace {

using namespace veltrin;

// A text of `size` bytes in lines of 78 characters, as the multi-line boxes make them.
std::string lines(std::size_t size, char fill)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size)
        text += (text.size() % 80 >= 78) ? (text.size() % 80 == 78 ? '\r' : '\n') : fill;
    return text;
}

BriefingDocument fullBriefing()
{
    BriefingDocument d;
    while (d.AddAction()) {
    }
    for (auto& a : d.Actions) {
        a.Caption = lines(1024, 'c');
        a.Text = lines(1024, 't');
        a.Cut = "PARKER_1.CUT";
        a.Sound = "parker01.wav";
        a.Timer = 30;
    }
    d.TerrainText = lines(1024, 'r');
    d.DescriptionText = lines(1024, 'd');
    d.VictoryText = lines(1024, 'v');
    d.DefeatText = lines(1024, 'f');
    return d;
}

BriefingDocument largeDescription(std::size_t size)
{
    BriefingDocument d;
    d.DescriptionText = lines(size, 'd');
    return d;
}

BriefingDocument documentFor(const benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    return size == 0 ? fullBriefing() : largeDescription(size);
}

void finish(benchmark::State& state, std::size_t fileSize)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
    state.SetComplexityN(static_cast<std::int64_t>(fileSize));
}

void BM_WriteText(benchmark::State& state)
{
    const BriefingDocument d = documentFor(state);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = projectFileText(d);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    finish(state, size);
}

void BM_ParseText(benchmark::State& state)
{
    const std::string text = projectFileText(documentFor(state));
    for (auto _ : state) {
        auto parsed = parseProjectFile(text);
        benchmark::DoNotOptimize(parsed);
    }
    finish(state, text.size());
}

void BM_SaveFile(benchmark::State& state)
{
    const BriefingDocument d = documentFor(state);
    testing::TempFolder dir;
    testing::ScriptedPlatform platform(dir.str());
    for (auto _ : state) {
        if (!SaveBriefing(d, platform, "bench.brf"))
            state.SkipWithError("save failed");
    }
    finish(state, projectFileText(d).size());
}

void BM_LoadFile(benchmark::State& state)
{
    const BriefingDocument saved = documentFor(state);
    testing::TempFolder dir;
    testing::ScriptedPlatform platform(dir.str());
    SaveBriefing(saved, platform, "bench.brf");
    BriefingDocument d;
    for (auto _ : state) {
        if (LoadBriefing(d, platform, "bench.brf") != LoadOutcome::Loaded)
            state.SkipWithError("load failed");
    }
    finish(state, projectFileText(saved).size());
}

// Argument 0 is the full briefing; the others are the size of one description text. The cost per
// byte is flat within one regime of the memory system: up to a few MB the caches hold the whole
// file, and above 32 MB every copy gets fresh pages from the kernel. 64 MB against 128 MB shows
// the cost growing in proportion to the file; 1 MB against 10 MB shows the caches' share.
void fullBriefingArg(benchmark::internal::Benchmark* b)
{
    b->ArgName("full_briefing")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}
void descriptionSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("description_bytes")->Arg(1 << 20)->Arg(10 << 20)->Arg(64 << 20)->Arg(128 << 20);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_WriteText)->Apply(fullBriefingArg);
BENCHMARK(BM_ParseText)->Apply(fullBriefingArg);
BENCHMARK(BM_SaveFile)->Apply(fullBriefingArg);
BENCHMARK(BM_LoadFile)->Apply(fullBriefingArg);
BENCHMARK(BM_WriteText)->Apply(descriptionSizes);
BENCHMARK(BM_ParseText)->Apply(descriptionSizes);
BENCHMARK(BM_SaveFile)->Apply(descriptionSizes);
BENCHMARK(BM_LoadFile)->Apply(descriptionSizes);

BENCHMARK_MAIN();
