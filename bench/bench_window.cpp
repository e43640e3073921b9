// The main window at the editor's limits: rebuilding the list of 256 entries, showing an action,
// selecting an entry, and painting the window, each of which must fit well inside one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUndoStack>
#include <QTabWidget>
#include <algorithm>

#include "support/largebriefing.h"
#include "support/samples.h"
#include "ui/frmmain.h"
#include "ui/textboxes.h"
#ifdef VELTRIN_HAVE_SPELLING
#include "ui/boxspelling.h"
#endif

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

// One key typed into a box, from the key to the stored text: a letter, then a Backspace that takes
// it out again, in turn, in the middle of the box's text. Arguments: the box (below) and the size,
// 0 for texts of 2 KB (mission texts too) and 1 for full size; the one-line boxes' texts are a
// line's worth at both.
struct TypedBox {
    const char* name;
    int row;         // the action selected: 0 a dialogue line, 1 an objective
    const char* tabs;  // the tab container that shows the box, and its tab
    int tab;
};
constexpr TypedBox TypedBoxes[] = {
    {"txtCaption", 1, "tabAction", 1},  {"txtText", 1, "tabAction", 2},
    {"txtCut", 0, "tabAction", 3},      {"txtSound", 0, "tabAction", 3},
    {"txtTerrain", 0, "tabExtra", 0},   {"txtDescription", 0, "tabExtra", 0},
    {"txtVictory", 0, "tabExtra", 1},   {"txtDefeat", 0, "tabExtra", 2},
};

void sendKey(QWidget* box, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

// Each iteration types a letter into the box or takes it back again, in turn, so that the text
// keeps its length; with handleEvents, each key's posted events (the check, the preview) are
// handled before the next.
void typeInTurn(benchmark::State& state, QWidget* box, bool handleEvents)
{
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            sendKey(box, Qt::Key_X, "x");
        else
            sendKey(box, Qt::Key_Backspace, {});
        letter = !letter;
        if (handleEvents)
            QApplication::processEvents();
    }
}

void BM_TypeKey(benchmark::State& state)
{
    const TypedBox& typed = TypedBoxes[state.range(0)];
    frmMain window;
    window.show();
    window.document() = state.range(1) == 0 ? testing::largeBriefing(2048, 2048)
                                            : testing::fullSizeBriefing();
    // A one-line box edits a text of up to a line's worth (a longer one is shown cut, read-only):
    // its text is typed into at that length.
    BriefingDocument& d = window.document();
    for (std::string* line : {&d.Actions[typed.row].Caption, &d.Actions[typed.row].Cut,
                              &d.Actions[typed.row].Sound, &d.TerrainText})
        line->resize(std::min<std::size_t>(line->size(), LineBox::LineLength));
    d.CurAction = static_cast<std::uint8_t>(typed.row);
    window.ListActions();
    window.findChild<QTabWidget*>(typed.tabs)->setCurrentIndex(typed.tab);
    QWidget* box = window.findChild<QWidget*>(typed.name);
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setCursorPosition(static_cast<int>(line->text().size() / 2));
    } else {
        auto* lines = qobject_cast<QPlainTextEdit*>(box);
        QTextCursor cursor = lines->textCursor();
        cursor.setPosition(lines->document()->characterCount() / 2);
        lines->setTextCursor(cursor);
    }
    QApplication::processEvents();
    typeInTurn(state, box, false);
    state.SetLabel(typed.name);
}

#ifdef VELTRIN_HAVE_SPELLING
// A key typed into a dialogue's text of 64 KB of prose with the spelling on, and the events it
// leads to handled before the next key. Argument: the spelling's pause, 0 to spell the box anew
// after every key (its visible words first, a slice at a time: the frame's worst case), or the
// window's own, after which typing at any speed spells nothing until it rests; and the spelling on,
// or off for the floor (what the toolkit's own layout and paint of the paragraph cost).
void BM_TypeKeySpelt(benchmark::State& state)
{
    frmMain spelt;
    spelt.spelling()->setPause(static_cast<int>(state.range(0)));
    if (state.range(1) == 0)
        spelt.spelling()->setLanguage("none");  // no dictionary: spelling off, for the floor
    while (state.range(1) != 0 && !spelt.spelling()->speller())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    spelt.show();
    std::string text;
    static const char* const words[] = {"Captain", "the", "enemy", "has", "pulled", "back", "acorss",
                                        "river", "We", "move", "at", "frist", "light", "bridge"};
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += std::string(words[(i * 5) % 14]) + (i % 12 == 11 ? ". " : " ");
    spelt.document().Actions[0] = testing::dialogueAction("PARKER_1.CUT", text.substr(0, 64 * 1024));
    spelt.ListActions();
    spelt.findChild<QTabWidget*>("tabAction")->setCurrentIndex(2);
    auto* box = spelt.findChild<QPlainTextEdit*>("txtText");
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    QApplication::processEvents();
    typeInTurn(state, box, true);
}
#endif

// Briefing > Check at full size, to the window shown with its findings, then closed again; and a
// key typed with it open, to the check caught up. Both cost at least one whole check: opening the
// window checks once, however many of its settings it is given first.
QWidget* checkWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmCheck" && w->isVisible())
            return w;
    return nullptr;
}

void BM_OpenCheck(benchmark::State& state)
{
    ShownWindow w(state);
    for (auto _ : state) {
        w.window.findChild<QAction*>("mnuCheck")->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        checkWindow()->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A click on another entry with the check window open: showing is no change, so nothing is
// checked again.
void BM_SelectEntryWithCheck(benchmark::State& state)
{
    ShownWindow w(state);
    w.window.findChild<QAction*>("mnuCheck")->trigger();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 256;
        w.list->setCurrentRow(row);
        QApplication::processEvents();
    }
}

void BM_TypeKeyWithCheck(benchmark::State& state)
{
    ShownWindow w(state);
    w.window.findChild<QAction*>("mnuCheck")->trigger();
    QApplication::processEvents();
    w.list->setCurrentRow(3);
    w.window.findChild<QTabWidget*>("tabAction")->setCurrentIndex(2);
    auto* box = w.window.findChild<QPlainTextEdit*>("txtText");
    box->setFocus();
    typeInTurn(state, box, true);
}

// Undo and Redo of one Replace All that changed every text of the briefing (a thousand texts at
// full size): the window is shown once for the step, not once for each text.
void BM_UndoRedoReplaceAll(benchmark::State& state)
{
    ShownWindow w(state);
    w.window.findChild<QAction*>("mnuReplace")->trigger();
    w.window.findChild<QLineEdit*>("txtFind")->setText("Fj");
    w.window.findChild<QLineEdit*>("txtReplace")->setText("Gk");
    w.window.findChild<QPushButton*>("cmdReplaceAll")->click();
    QApplication::processEvents();
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            w.window.history()->undo();
        else
            w.window.history()->redo();
        undo = !undo;
        QApplication::processEvents();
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
BENCHMARK(BM_UndoRedoReplaceAll)->ArgName("full_size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_OpenCheck)->ArgName("full_size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SelectEntryWithCheck)->ArgName("full_size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_TypeKeyWithCheck)->ArgName("full_size")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_TypeKey)
    ->ArgNames({"box", "full_size"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef VELTRIN_HAVE_SPELLING
BENCHMARK(BM_TypeKeySpelt)
    ->ArgNames({"pause_ms", "spelling"})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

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
