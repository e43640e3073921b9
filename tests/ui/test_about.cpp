// The About box, opened through the real window's menu.
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "support/mainwindow.h"

using namespace veltrin;
using veltrin::testing::MainWindowTest;

TEST_F(MainWindowTest, AboutIsModalAndEnterClosesIt)
{
    bool seen = false;
    // The box runs its own event loop; the checks run inside it, then Enter closes it.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        seen = true;
        EXPECT_EQ(about->objectName(), "frmAbout");
        EXPECT_EQ(about->windowTitle(), "About");
        EXPECT_EQ(about->size(), QSize(312, 168));
        const Qt::WindowFlags flags = about->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinMaxButtonsHint));
        EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Veltrin Briefing Editor");
        EXPECT_EQ(about->findChild<QLabel*>("Label3")->text(), "Version 2.0");
        EXPECT_FALSE(about->findChild<QLabel*>("Label2")->text().isEmpty());
        EXPECT_FALSE(about->findChild<QLabel*>("Image1")->pixmap().isNull());
        auto* close = about->findChild<QPushButton*>("cmdClose");
        EXPECT_EQ(close->text(), "Close");
        EXPECT_TRUE(close->isDefault());

        // A click on the main window's Add button reaches nothing while the box is open.
        auto* add = find<QPushButton>("cmdAdd");
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          add->mapTo(&window, add->rect().center()));
        EXPECT_EQ(doc().LastAction, 0);

        QTest::keyClick(about, Qt::Key_Return);
    });
    chooseMenu("&About", {});
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.findChildren<QDialog*>().isEmpty());
}
