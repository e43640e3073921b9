// Where the tool windows open: beside the main window on the side with room, else over its edge
// but on the screen; and the check window and the message boxes on the real screen.
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "support/mainwindow.h"
#include "support/toolwindow.h"
#include "ui/qtplatform.h"
#include "ui/toolplace.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

struct PlaceCase {
    const char* name;
    QRect main;
    QSize tool;
    QRect room;
    QPoint expected;
};

class ToolPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ToolPlace, BesideTheMainWindowOnTheScreen)
{
    const PlaceCase& c = GetParam();
    const QPoint at = besideOf(c.main, c.tool, c.room, 8);
    EXPECT_EQ(at, c.expected) << at.x() << "," << at.y();
    if (c.room.isValid() && c.tool.width() <= c.room.width() && c.tool.height() <= c.room.height()) {
        EXPECT_TRUE(c.room.contains(QRect(at, c.tool)));
    }
}

const QRect FullHd(0, 0, 1920, 1040);
const QRect Small(0, 0, 1024, 768);

INSTANTIATE_TEST_SUITE_P(
    Windows, ToolPlace,
    ::testing::Values(
        PlaceCase{"room_on_the_right", {100, 100, 600, 500}, {560, 400}, FullHd, {708, 100}},
        PlaceCase{"room_on_the_left_only", {1200, 100, 600, 500}, {560, 400}, FullHd, {632, 100}},
        // At 1024x768 neither side has room for the check: over the main window's edge on the
        // side with more space, the whole of it on the screen.
        PlaceCase{"no_room_more_on_the_right", {0, 0, 600, 500}, {564, 400}, Small, {460, 0}},
        PlaceCase{"no_room_more_on_the_left", {400, 0, 600, 500}, {564, 400}, Small, {0, 0}},
        PlaceCase{"preview_at_1024", {212, 100, 600, 500}, {804, 620}, Small, {220, 100}},
        // Low on the screen: moved up so that its bottom is on it.
        PlaceCase{"bottom_kept_on_the_screen", {100, 700, 600, 300}, {560, 400}, FullHd, {708, 640}},
        PlaceCase{"screen_not_at_the_origin", {2000, 50, 600, 500}, {560, 400}, QRect(1920, 0, 1280, 1024),
                  {2608, 50}},
        PlaceCase{"larger_than_the_screen", {0, 0, 600, 500}, {1100, 800}, Small, {0, 0}},
        PlaceCase{"no_screen_known", {0, 0, 600, 500}, {560, 400}, QRect(), {608, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class ToolWindows : public MainWindowTest {};

TEST_F(ToolWindows, TheCheckWindowOpensWhollyOnTheScreen)
{
    const QRect room = window.screen()->availableGeometry();
    // The main window as far right as it goes: the check cannot stand beside it on the right.
    window.move(room.right() + 1 - window.frameGeometry().width(), room.top());
    QTest::keyClick(&window, Qt::Key_F7);
    QWidget* check = openToolWindow("frmCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
    const QRect at = check->frameGeometry();
    EXPECT_TRUE(room.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x"
                                   << at.height() << " on " << room.width() << "x" << room.height();
    check->close();
}

TEST_F(ToolWindows, AMessageBoxStandsOverTheMainWindow)
{
    const QRect room = window.screen()->availableGeometry();
    window.move(room.left() + 40, room.top() + 60);
    QtPlatform boxes(&window);
    QRect shown;
    QTimer::singleShot(0, [&] {
        const bool up = QTest::qWaitFor(
            [&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); up && box) {
            if (QTest::qWaitForWindowExposed(box))
                shown = box->frameGeometry();
            box->accept();
        }
    });
    boxes.messageBox("Over the main window.", std::nullopt, Buttons::Ok);
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(window.frameGeometry().contains(shown.center()));
    EXPECT_TRUE(room.contains(shown));
}

}  // namespace
