// Saving, compiling and opening a full-size briefing (256 actions with 64 KB texts, 10 MB mission
// texts) against the physical limits: the same bytes written with one write call, and a plain
// read and memchr scan over the same file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "compile/briefingscript.h"
#include "compile/compilecommands.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "support/largebriefing.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

namespace {

using namespace veltrin;

const BriefingDocument& full()
{
    static const BriefingDocument d = testing::fullSizeBriefing();
    return d;
}

struct Folder {
    Folder()
    {
        full();  // made once, outside the timed loops
        std::string environment;
        for (int i = 1; i <= 21; ++i)
            environment += std::to_string(i) + "\r\n";
        dir.write("MName.txt", "Full Size\r\n");
        dir.write("M.env", environment);
    }
    testing::TempFolder dir;
    testing::ScriptedPlatform platform{dir.str()};
};

// The floor: each file created or emptied, its bytes given to one write call, closed.
void writeOnce(const std::string& path, const std::string& bytes, bool sync)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    if (sync)
        ::fsync(fd);
    ::close(fd);
}

void bytesPerSecond(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Save(benchmark::State& state)
{
    Folder f;
    for (auto _ : state)
        if (!SaveBriefing(full(), f.platform, "full.brf"))
            state.SkipWithError("save failed");
    bytesPerSecond(state, projectFileText(full()).size());
}

// The project text alone, and the atomic writer alone with that text, to tell their shares apart.
void BM_SaveText(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string text = projectFileText(full());
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_SaveWriter(benchmark::State& state)
{
    Folder f;
    const std::string bytes = projectFileText(full());
    for (auto _ : state)
        if (!writeWholeFile(f.dir.file("full.brf"), bytes))
            state.SkipWithError("write failed");
    bytesPerSecond(state, bytes.size());
}

// arg 0: write only; arg 1: with fsync, as the editor's writer makes each file durable.
void BM_SaveFloor(benchmark::State& state)
{
    Folder f;
    const std::string bytes = projectFileText(full());
    for (auto _ : state)
        writeOnce(f.dir.file("full.brf"), bytes, state.range(0) == 1);
    bytesPerSecond(state, bytes.size());
}

void BM_CompileAll(benchmark::State& state)
{
    Folder f;
    for (auto _ : state)
        if (!compileMission(full(), f.platform, CompileTarget::All, "M", f.dir.str() + "/"))
            state.SkipWithError("compile failed");
}

void BM_CompileFloor(benchmark::State& state)
{
    Folder f;
    const BriefingScript script = buildBriefingScript(full());
    const std::vector<std::pair<std::string, std::string>> files{
        {"MBriefing.ms2", script.script},
        {"MBriefing.loc", script.table},
        {"M.tem", buildMapDescription("Full Size", full().TerrainText, "21", full().DescriptionText)},
        {"M.dsc", buildDiary(full().VictoryText, full().DefeatText)},
    };
    for (auto _ : state)
        for (const auto& [name, bytes] : files)
            writeOnce(f.dir.file(name), bytes, state.range(0) == 1);
}

void BM_Load(benchmark::State& state)
{
    Folder f;
    SaveBriefing(full(), f.platform, "full.brf");
    BriefingDocument d;
    for (auto _ : state)
        if (LoadBriefing(d, f.platform, "full.brf") != LoadOutcome::Loaded)
            state.SkipWithError("load failed");
    bytesPerSecond(state, projectFileText(full()).size());
}

// The floor: the file read whole into memory by the loader's own reader, then one memchr scan
// over all of it, counting the double quotes that delimit its texts.
void BM_LoadFloor(benchmark::State& state)
{
    Folder f;
    SaveBriefing(full(), f.platform, "full.brf");
    const std::string path = f.dir.file("full.brf");
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = readWholeFile(path).value_or("");
        std::size_t quotes = 0;
        const char* end = bytes.data() + bytes.size();
        for (const char* p = bytes.data();
             (p = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p))));
             ++p)
            ++quotes;
        benchmark::DoNotOptimize(quotes);
        size = bytes.size();
    }
    bytesPerSecond(state, size);
}

void timing(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); }
void floors(benchmark::internal::Benchmark* b) { b->ArgName("fsync")->Arg(0)->Arg(1)->Apply(timing); }

}  // namespace

BENCHMARK(BM_Save)->Apply(timing);
BENCHMARK(BM_SaveText)->Apply(timing);
BENCHMARK(BM_SaveWriter)->Apply(timing);
BENCHMARK(BM_SaveFloor)->Apply(floors);
BENCHMARK(BM_CompileAll)->Apply(timing);
BENCHMARK(BM_CompileFloor)->Apply(floors);
BENCHMARK(BM_Load)->Apply(timing);
BENCHMARK(BM_LoadFloor)->Apply(timing);

BENCHMARK_MAIN();
