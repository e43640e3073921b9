// The tool windows beside the main window (the file chooser "frmFile", the check "frmCheck", the
// preview "frmPreview"), found among the top-level windows by their names, and their controls.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace veltrin::testing {

inline constexpr const char* ToolWindows[] = {"frmFile", "frmCheck", "frmPreview"};

// The tool window of that name that is open, or nullptr; more than one open fails the test. A
// closed window is destroyed, which the event loop finishes: the search lets it do so first.
template <typename Window = QWidget>
Window* openToolWindow(const QString& name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            EXPECT_EQ(found, nullptr) << "more than one " << name.toStdString() << " open";
            found = w;
        }
    }
    return qobject_cast<Window*>(found);
}

// The control of that name in the open tool window of that name; the window must be open and
// hold the control, else the test step ends with what was missing.
template <typename Control>
Control* controlIn(const QString& window, const QString& name)
{
    QWidget* open = openToolWindow(window);
    if (!open)
        throw std::runtime_error("no " + window.toStdString() + " open");
    auto* control = open->findChild<Control*>(name);
    if (!control)
        throw std::runtime_error("no control named " + name.toStdString() + " in " + window.toStdString());
    return control;
}

// Closes every tool window that is open.
inline void closeToolWindows()
{
    for (const char* name : ToolWindows)
        if (QWidget* open = openToolWindow(name))
            open->close();
}

}  // namespace veltrin::testing
