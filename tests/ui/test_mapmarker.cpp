// Placing an objective on the map with the mouse, on the real window.
#include <QLabel>
#include <QMouseEvent>

#include "support/mainwindow.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

// Mouse steps are played through the main window's own handle, so Qt picks the widget and grabs
// the mouse as it does for a user. The document's first action and the marker are then compared
// with one expected place. The table of cases covers which buttons place, when a drag goes on and
// where the map ends. The tests after it cover rounding, a press on the marker itself, the action
// kinds that take no mouse, and a place that comes from the document.
enum class Do { Press, Move, Release };

struct MouseStep {
    Do what;
    Qt::MouseButton button;  // the button pressed or released; ignored for a move
    QPoint at;               // in pixels of the map area
};

struct MapCase {
    const char* name;
    std::vector<MouseStep> steps;
    int x, y;  // the objective's place afterwards; the marker's corner lies 16 up and left of it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MapCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

// The window fixture already brings GoogleTest's Test base, so only the parameter interface is
// added; TestWithParam would bring a second one.
class MapMouse : public MainWindowTest, public ::testing::WithParamInterface<MapCase> {
protected:
    QWidget* map() { return find<QWidget>("imgMap"); }
    QLabel* marker() { return find<QLabel>("imgObjective"); }
};

}  // namespace

TEST_P(MapMouse, PlacesTheObjective)
{
    const MapCase& c = GetParam();
    choose("optFlavor1");
    // Through the window, as the user's mouse comes: the press grabs the mouse for the map, so
    // moves outside it still reach it.
    QWindow* w = window.windowHandle();
    // Points outside the map, such as (256, 50) or (50, -1), are converted like the others, not
    // clamped.
    const auto inWindow = [&](QPoint at) { return map()->mapTo(&window, at); };
    Qt::MouseButtons held;
    QPoint last;
    for (const auto& s : c.steps) {
        last = s.at;
        switch (s.what) {
        case Do::Press:
            QTest::mousePress(w, s.button, {}, inWindow(s.at));
            held |= s.button;
            break;
        case Do::Move:
            QTest::mouseMove(w, inWindow(s.at));
            break;
        case Do::Release:
            QTest::mouseRelease(w, s.button, {}, inWindow(s.at));
            held &= ~s.button;
            break;
        }
    }
    // Let go of every button still held, where the pointer is (elsewhere would be a move first),
    // so that no other test starts with one held.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // RightDragIgnored ends with the right button down at (40, 60) and is released there;
        // after MoveAfterReleaseIgnored nothing is held and nothing is sent.
        if (held & b)
            QTest::mouseRelease(w, b, {}, inWindow(last));
    }
    // Read after the last releases, so a release must not place anything either: RightDragIgnored
    // lets go at (40, 60) and still expects (10, 10).
    EXPECT_EQ(doc().Actions[0].X, c.x);
    EXPECT_EQ(doc().Actions[0].Y, c.y);
    EXPECT_EQ(marker()->pos(), QPoint(c.x - 16, c.y - 16));
}

// A press of each of the three buttons places, but a drag places only while the left button alone
// is down. A move beyond 0 to 255 is dropped, not clamped: going to x = 256 leaves 10, not 255.
// The last argument turns each case's name into its test name, so names must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, MapMouse,
    ::testing::Values(
        MapCase{"LeftPress", {{Do::Press, Qt::LeftButton, {100, 50}}}, 100, 50},
        MapCase{"RightPress", {{Do::Press, Qt::RightButton, {7, 200}}}, 7, 200},
        MapCase{"MiddlePress", {{Do::Press, Qt::MiddleButton, {254, 254}}}, 254, 254},
        MapCase{"TopLeftPixel", {{Do::Press, Qt::LeftButton, {0, 0}}}, 0, 0},
        MapCase{"LeftDrag",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Move, Qt::NoButton, {40, 60}},
                 {Do::Move, Qt::NoButton, {255, 255}}},
                255, 255},
        MapCase{"RightDragIgnored",
                {{Do::Press, Qt::RightButton, {10, 10}}, {Do::Move, Qt::NoButton, {40, 60}}}, 10, 10},
        MapCase{"LeftAndRightDragIgnored",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Press, Qt::RightButton, {10, 10}},
                 {Do::Move, Qt::NoButton, {40, 60}}},
                10, 10},
        MapCase{"DragGoesOnWhenTheRightButtonIsLetGo",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Press, Qt::RightButton, {10, 10}},
                 {Do::Release, Qt::RightButton, {10, 10}}, {Do::Move, Qt::NoButton, {40, 60}}},
                40, 60},
        MapCase{"DragPastTheRightEdgeIgnored",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Move, Qt::NoButton, {256, 50}}}, 10, 10},
        MapCase{"DragAboveTheTopIgnored",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Move, Qt::NoButton, {50, -1}}}, 10, 10},
        MapCase{"DragBackIntoTheMap",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Move, Qt::NoButton, {258, 50}},
                 {Do::Move, Qt::NoButton, {200, 50}}},
                200, 50},
        MapCase{"MoveAfterReleaseIgnored",
                {{Do::Press, Qt::LeftButton, {10, 10}}, {Do::Release, Qt::LeftButton, {10, 10}},
                 {Do::Move, Qt::NoButton, {40, 60}}},
                10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// The two halves tell the rounding rules apart: half up would give 13 and 14, truncation 12 and
// 13.
TEST_F(MainWindowTest, MapPlacesRoundHalfToEven)
{
    choose("optFlavor1");
    auto* map = find<QWidget>("imgMap");
    const QPointF at(12.5, 13.5);
    // Built by hand because QTest's mouse functions take whole pixels only.
    QMouseEvent press(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(map, &press);
    EXPECT_EQ(doc().Actions[0].X, 12);
    EXPECT_EQ(doc().Actions[0].Y, 14);
    // A release event lists the buttons still down after it, hence NoButton here where the press
    // has LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &release);
}

TEST_F(MainWindowTest, APressOnTheMarkerIsAPressOnTheMap)
{
    choose("optFlavor1");
    auto* map = find<QWidget>("imgMap");
    auto* marker = find<QLabel>("imgObjective");
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(marker->geometry(), QRect(84, 84, 32, 32));
    // Through the window, so that the widget under the pointer, the marker, is found as for a user.
    const QPoint onMarker = map->mapTo(&window, QPoint(110, 90));
    // The point lies at (26, 6) within the marker, so a press taken in the marker's own
    // coordinates would show up as a wrong place.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onMarker);
    EXPECT_EQ(doc().Actions[0].X, 110);
    EXPECT_EQ(doc().Actions[0].Y, 90);
}

TEST_F(MainWindowTest, MapTakesNoMouseUnlessTheActionIsAnObjective)
{
    auto* map = find<QWidget>("imgMap");
    for (const char* kind : {"optFlavor0", "optFlavor2"}) {
        SCOPED_TRACE(kind);
        choose(kind);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, map->mapTo(&window, QPoint(90, 70)));
        // The click at (90, 70) has no zero coordinate, so either one being stored would show.
        EXPECT_EQ(doc().Actions[0].X, 0);
        EXPECT_EQ(doc().Actions[0].Y, 0);
    }
}

TEST_F(MainWindowTest, ShowingAnObjectivePlacesItsMarker)
{
    doc().Actions[0] = objectiveAction("Ford", 0, 255, ColorYellow);
    window.ListActions();
    auto* marker = find<QLabel>("imgObjective");
    EXPECT_TRUE(marker->isVisible());
    // The corner is 0 - 16 and 255 - 16: at the map's edge the marker hangs over and is not pushed
    // back inside.
    EXPECT_EQ(marker->pos(), QPoint(-16, 239));
}
