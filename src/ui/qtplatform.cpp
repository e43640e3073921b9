// Message boxes without icons, a plain input prompt, the busy pointer and the program folder.
#include "ui/qtplatform.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/programfolder.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

// While a box waits for the user, the pointer over it is the normal arrow even during a busy run;
// the busy pointer comes back when the box closes.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

Answer QtPlatform::messageBox(const std::string& text, const std::optional<std::string>& title,
                              Buttons buttons)
{
    QMessageBox box(parent_);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(fromCp1252(title.value_or(ProgramTitle)));
    box.setText(fromCp1252(text));
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (buttons == Buttons::SaveDiscardCancel) {
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    ArrowWhileAsking arrow;
    const int pressed = box.exec();
    switch (buttons) {
    case Buttons::YesNo:
        return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
    case Buttons::SaveDiscardCancel:
        return pressed == QMessageBox::Save      ? Answer::Save
               : pressed == QMessageBox::Discard ? Answer::Discard
                                                 : Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::string QtPlatform::inputBox(const std::string& prompt, const std::string& title)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(fromCp1252(title));
    dialog.setLabelText(fromCp1252(prompt));
    dialog.setTextValue(QString());
    ArrowWhileAsking arrow;
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QFile::encodeName(dialog.textValue()).toStdString();
}

void QtPlatform::setBusy(bool busy)
{
    // One pointer for the whole program: never stack more than one busy pointer.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

std::string QtPlatform::programFolder() const { return programFolderOfExecutable(); }

}  // namespace veltrin
