// The widget tests' fixture: the real main window, shown and active, with its controls found by
// their names and small helpers that click and type as the user does. The window's platform is a
// scripted one whose program folder is a fresh folder of the test's own.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

#include "support/samples.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace veltrin::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    BriefingDocument& doc() { return window.document(); }

    template <typename Control>
    Control* find(const QString& name)
    {
        auto* control = window.findChild<Control*>(name);
        if (!control)
            throw std::runtime_error("no control named " + name.toStdString());
        return control;
    }

    QListWidget* list() { return find<QListWidget>("lstActions"); }
    QTabWidget* tabs() { return find<QTabWidget>("tabAction"); }
    QLineEdit* line(const char* name) { return find<QLineEdit>(name); }
    QPlainTextEdit* lines(const char* name) { return find<QPlainTextEdit>(name); }
    bool enabled(const char* button) { return find<QPushButton>(button)->isEnabled(); }

    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // An option button is clicked on its indicator, where a click selects it.
    void choose(const QString& option)
    {
        auto* button = find<QRadioButton>(option);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Brings a tab of the action editor to the front by clicking its caption, as the user does.
    void openTab(int index)
    {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // A mission text's box as the user sees it: its tab brought to the front first by a click on
    // its caption (a mission text's box behind holds no text).
    QPlainTextEdit* missionBox(const char* name)
    {
        QPlainTextEdit* box = lines(name);
        auto* extra = find<QTabWidget>("tabExtra");
        for (int i = 0; i < extra->count(); ++i)
            if (extra->widget(i)->isAncestorOf(box) && extra->currentIndex() != i)
                QTest::mouseClick(extra->tabBar(), Qt::LeftButton, {}, extra->tabBar()->tabRect(i).center());
        return box;
    }

    void selectEntry(int row)
    {
        QListWidget* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    // Chooses a menu item through the menu bar with the mouse: the menu by its caption, then the
    // item (and an item of a submenu) by theirs. Without an item, the menu bar's item is the command.
    void chooseMenu(const QString& menu, const QString& item, const QString& subItem = {})
    {
        QMenuBar* bar = window.menuBar();
        QAction* top = actionCalled(bar->actions(), menu);
        ASSERT_NE(top, nullptr) << menu.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (item.isEmpty())
            return;
        QMenu* popup = top->menu();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        QAction* entry = actionCalled(popup->actions(), item);
        ASSERT_NE(entry, nullptr) << item.toStdString();
        if (!subItem.isEmpty()) {
            // The pointer comes to the item before the click, as a user's does: a click alone on
            // a submenu's item does not open it. The moves go to the menu's own window, and come
            // from beside the item: a move to where the pointer already is (an earlier test's
            // menu lay at the same place) is no move and reaches nothing.
            const QPoint at = popup->actionGeometry(entry).center();
            QTest::mouseMove(popup->windowHandle(), at + QPoint(1, 0));
            QTest::mouseMove(popup->windowHandle(), at);
            QTest::mouseClick(popup, Qt::LeftButton, {}, at);
            popup = entry->menu();
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            entry = actionCalled(popup->actions(), subItem);
            ASSERT_NE(entry, nullptr) << subItem.toStdString();
        }
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
    }

    // Replaces the whole text of a one-line box by typing, as a user selects all and types over.
    void typeOver(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    // Types any text key by key, also characters that have no key of their own.
    static void typeText(QWidget* box, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QStringList entries()
    {
        QStringList e;
        for (int i = 0; i < list()->count(); ++i)
            e << list()->item(i)->text();
        return e;
    }

    // What the window's session takes; a suite may set it before its tests (SetUpTestSuite).
    inline static SessionOptions windowOptions{};

    TempFolder folder;
    ScriptedPlatform platform{folder.str()};
    frmMain window{&platform, windowOptions};

private:
    static QAction* actionCalled(const QList<QAction*>& actions, const QString& caption)
    {
        for (QAction* a : actions) {
            if (a->text() == caption)
                return a;
        }
        return nullptr;
    }
};

}  // namespace veltrin::testing
