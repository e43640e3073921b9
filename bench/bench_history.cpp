// The history's memory: a briefing of 256 actions of 64 KB, then 200 steps of typing and Deletes,
// or twenty Replace Alls, recorded as the window records them; the peak resident memory of the
// steps against that of the document alone. Counters: document_MB, with_history_MB, ratio.
#include <benchmark/benchmark.h>

#include <QUndoStack>
#include <fstream>
#include <malloc.h>
#include <string>

#include "document/textsearch.h"
#include "support/largebriefing.h"
#include "ui/undocommands.h"

namespace {

using namespace veltrin;

// Resident memory in KB: the peak since the last reset, or the current figure.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    }
    return 0;
}

// Starts a new peak from the memory resident now (Linux: "5" to clear_refs resets VmHWM).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// One keystroke in the selected action's text, recorded as the window's change handling does:
// the text before is held while the box stores, and only the change is kept.
void typeKey(BriefingDocument& d, QUndoStack& history, std::size_t at)
{
    std::string& text = d.current().Text;
    const std::string before = text;
    text.insert(at, 1, 'x');
    if (auto step = textStep(d, {}, Field::of(d.CurAction, ActionField::Text),
                             TextChange::between(before, text, at + 1), d.CurAction))
        history.push(step.release());
}

void deleteSelected(BriefingDocument& d, QUndoStack& history)
{
    const auto at = d.CurAction;
    BriefingAction removed = d.current();
    if (d.DeleteAction())
        history.push(deletedStep(d, {}, at, std::move(removed)).release());
}

void BM_HistoryMemory(benchmark::State& state)
{
    constexpr std::size_t ActionText = 64 * 1024;
    double documentMb = 0, historyMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long base = statusKb("VmRSS");
        resetPeak();
        // Four texts of 16 KB: 64 KB an action.
        auto d = std::make_unique<BriefingDocument>(testing::largeBriefing(ActionText / 4, 0));
        const long documentKb = statusKb("VmHWM") - base;
        QUndoStack history;
        history.setUndoLimit(HistoryLimit);
        resetPeak();
        state.ResumeTiming();

        // 200 steps: typing in one action after the other (a step each), a Delete between.
        for (int step = 0; step < 200; ++step) {
            d->CurAction = static_cast<std::uint8_t>((step * 37) % (d->LastAction + 1));
            if (step % 2 == 0) {
                for (int key = 0; key < 20; ++key)
                    typeKey(*d, history, 100 + static_cast<std::size_t>(key));
            } else {
                deleteSelected(*d, history);
            }
        }
        benchmark::DoNotOptimize(history.count());

        state.PauseTiming();
        const long peakKb = statusKb("VmHWM") - base;
        documentMb = documentKb / 1024.0;
        historyMb = peakKb / 1024.0;
        state.counters["steps"] = history.count();
        history.clear();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["document_MB"] = documentMb;
    state.counters["with_history_MB"] = historyMb;
    state.counters["ratio"] = historyMb / documentMb;
}
BENCHMARK(BM_HistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Twenty Replace Alls of a name that every action text holds four times, back and forth, recorded
// as the window records them: each text's change as its matches (argument 1), or, for the
// comparison, as the text's change from its first match to its last (argument 0). Counters: the
// heap the document takes and the heap the twenty steps take besides, both in MB.
// The bytes the program has allocated and not freed (the heap's own figure, which memory freed
// by an earlier case and taken again does not confuse).
std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

void BM_ReplaceAllMemory(benchmark::State& state)
{
    constexpr std::size_t ActionText = 64 * 1024;
    double documentMb = 0, historyMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t base = heapInUse();
        auto d = std::make_unique<BriefingDocument>(testing::largeBriefing(ActionText / 4, 0));
        for (int i = 0; i <= d->LastAction; ++i)
            for (std::size_t at : {std::size_t{0}, ActionText / 16, ActionText / 8, ActionText / 4 - 8})
                d->Actions[i].Text.replace(at, 7, "Ashford");
        const std::size_t document = heapInUse() - base;
        QUndoStack history;
        history.setUndoLimit(HistoryLimit);
        state.ResumeTiming();

        for (int round = 0; round < 20; ++round) {
            const std::string from = round % 2 ? "Brennan" : "Ashford";
            const std::string to = round % 2 ? "Ashford" : "Brennan";
            const std::vector<TextMatch> matches = findAll(*d, from, {true, false, false});
            ReplaceAllResult replaced = replaceMatches(*d, matches, to);
            std::vector<std::unique_ptr<QUndoCommand>> steps;
            if (state.range(0) == 1) {
                steps = replacedSteps(*d, {}, matches, replaced.texts, to, 0);
            } else {
                for (const ReplacedText& t : replaced.texts)
                    steps.push_back(textStep(*d, {}, t.field, TextChange::between(t.before, fieldText(*d, t.field)), 0));
            }
            history.push(groupedStep("Replace", std::move(steps)).release());
        }
        benchmark::DoNotOptimize(history.count());

        state.PauseTiming();
        documentMb = static_cast<double>(document) / (1 << 20);
        historyMb = static_cast<double>(heapInUse() - base - document) / (1 << 20);
        history.clear();
        d.reset();
        state.ResumeTiming();
    }
    state.counters["document_MB"] = documentMb;
    state.counters["history_MB"] = historyMb;
}
BENCHMARK(BM_ReplaceAllMemory)->ArgName("as_matches")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
