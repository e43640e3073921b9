// The preview of a full-size briefing (256 actions with 64 KB texts) and of two and four times
// that: opening it from the main window to its first paint, stepping forward through it, and
// going to a step chosen in its timeline, as playing reaches the steps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>

#include "support/largebriefing.h"
#include "ui/frmmain.h"
#include "ui/frmpreview.h"

namespace {

using namespace veltrin;

// Argument: the briefing's size in full sizes, its action texts and mission texts alike.
BriefingDocument briefingOf(const benchmark::State& state)
{
    const auto times = static_cast<std::size_t>(state.range(0));
    return testing::largeBriefing(times * 64 * 1024, times * 10 * 1024 * 1024);
}

struct OpenWindow {
    explicit OpenWindow(const benchmark::State& state)
    {
        window.show();
        window.document() = briefingOf(state);
        window.ListActions();
        QApplication::processEvents();
    }
    static frmPreview* find()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPreview*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    // F5's command, then the events that paint the preview.
    frmPreview* open()
    {
        QMetaObject::invokeMethod(&window, "mnuPreview_Click");
        QApplication::processEvents();
        return find();
    }
    frmMain window;
};

void BM_OpenPreview(benchmark::State& state)
{
    OpenWindow w(state);
    for (auto _ : state) {
        frmPreview* p = w.open();
        if (!p) {
            state.SkipWithError("no preview opened");
            break;
        }
        state.PauseTiming();
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// Right pressed through every moment of the briefing, then Home: the time of one step, from the
// press to the preview drawn (the events already posted, its paint among them, delivered); the
// main list follows after that, its time the counter main_list_ms.
void BM_StepForward(benchmark::State& state)
{
    OpenWindow w(state);
    frmPreview* p = w.open();
    auto* forward = p->findChild<QPushButton*>("cmdForward");
    auto* restart = p->findChild<QPushButton*>("cmdRestart");
    std::int64_t steps = 0;
    double following = 0;
    for (auto _ : state) {
        const int before = p->currentStep();
        forward->click();
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        QElapsedTimer t;
        t.start();
        // Until nothing is left: the main window's boxes finish their layout in events of their own.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        following += static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (p->currentStep() == before) {
            restart->click();
            QApplication::processEvents();
        }
        state.ResumeTiming();
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["main_list_ms"] = following / static_cast<double>(steps);
}

// A step chosen in the timeline, each time another one across the whole briefing, as the clock
// of a playing preview reaches them: to the preview drawn.
void BM_ChooseStep(benchmark::State& state)
{
    OpenWindow w(state);
    frmPreview* p = w.open();
    auto* timeline = p->findChild<QListView*>("lstTimeline");
    const int count = timeline->model()->rowCount();
    int row = 0;
    for (auto _ : state) {
        row = (row + 97) % count;
        timeline->setCurrentIndex(timeline->model()->index(row, 0));
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The edit of a list (a Bump, a Delete) times the open preview anew at once.
void BM_RetimeAfterAListEdit(benchmark::State& state)
{
    OpenWindow w(state);
    frmPreview* p = w.open();
    for (auto _ : state) {
        p->retimeNow();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_OpenPreview)->ArgName("times")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StepForward)->ArgName("times")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseStep)->ArgName("times")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetimeAfterAListEdit)->ArgName("times")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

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
