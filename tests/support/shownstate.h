// What a window shows, as text: the list, and the text, state and place of every control the
// program names. Two snapshots are equal when a user could see no difference in the controls.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace veltrin::testing {

inline QStringList shownState(const QWidget& window)
{
    QStringList state;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Qt's own parts of a control (a scroll area's bar holders) are laid out when Qt gets to
        // them, also while they are hidden: only what the program names is compared.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        QString s = w->objectName() + (w->isEnabled() ? " on" : " off") +
                    (w->isVisible() ? " shown " : " hidden ") +
                    QString("%1,%2").arg(w->x()).arg(w->y());
        if (const auto* l = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                s += " | " + l->item(i)->text();
            s += QString(" row %1").arg(l->currentRow());
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            s += " " + e->text();
        } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
            s += " " + p->toPlainText();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            s += " " + b->text() + (b->isChecked() ? " checked" : "");
        } else if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
            s += QString(" front %1").arg(t->currentIndex());
            for (int i = 0; i < t->count(); ++i)
                s += t->isTabEnabled(i) ? " +" : " -";
        }
        state << s;
    }
    return state;
}

}  // namespace veltrin::testing
