// The main window at the editor's limits: rebuilding the list of 256 entries, showing an action,
// selecting an entry, and painting the window, each of which must fit well inside one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>

#include "support/largebriefing.h"
#include "ui/frmmain.h"

namespace {

using namespace veltrin;

// Argument: 0 for 256 actions with short texts, 1 for 64 KB texts and 10 MB mission texts, 2 the
// same with a terrain of 64 KB, as the toolkit's one-line box paints its whole text at every paint.
BriefingDocument briefingFor(const benchmark::State& state)
{
    if (state.range(0) == 0)
        return testing::largeBriefing(40, 400);
    BriefingDocument d = testing::fullSizeBriefing();
    if (state.range(0) == 2)
        d.TerrainText = testing::textLine(64 * 1024, 't');
    return d;
}

struct ShownWindow {
    explicit ShownWindow(const benchmark::State& state)
    {
        window.show();
        window.document() = briefingFor(state);
        window.ListActions();
        QApplication::processEvents();
        list = window.findChild<QListWidget*>("lstActions");
    }
    frmMain window;
    QListWidget* list = nullptr;
};

void BM_ListActions(benchmark::State& state)
{
    ShownWindow w(state);
    for (auto _ : state)
        w.window.ListActions();
}

void BM_DispAction(benchmark::State& state)
{
    ShownWindow w(state);
    for (auto _ : state)
        w.window.DispAction(w.window.document().CurAction);
}

// A click on another entry: the list's selection handling shows that action.
void BM_SelectEntry(benchmark::State& state)
{
    ShownWindow w(state);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 256;
        w.list->setCurrentRow(row);
    }
}

// The paint of the whole window after a selection, as the next frame draws it.
void BM_PaintAfterSelect(benchmark::State& state)
{
    ShownWindow w(state);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 256;
        w.list->setCurrentRow(row);
        QPixmap frame = w.window.grab();
        benchmark::DoNotOptimize(frame);
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("full_size")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_ListActions)->Apply(sizes);
BENCHMARK(BM_DispAction)->Apply(sizes);
BENCHMARK(BM_SelectEntry)->Apply(sizes);
BENCHMARK(BM_PaintAfterSelect)->Apply(sizes);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
