// Message boxes without icons, a plain input prompt, the busy pointer and the program folder.
#include "ui/qtplatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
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

// A message box that tells whether the user backed out of it: Escape or the close box. Qt would
// count either as the No of a Yes/No question, an answer the user never gave.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool backedOut() const { return backedOut_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            backedOut_ = true;
            event->accept();
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        backedOut_ = true;
        event->accept();
        reject();
    }

private:
    bool backedOut_ = false;
};

// The dialogs' buttons carry no icons, like every other button of the program (some desktops'
// styles give the standard buttons of a dialog one).
void withoutIcons(QWidget* dialog)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        button->setIcon(QIcon());
}

}  // namespace

Answer QtPlatform::messageBox(const std::string& text, const std::optional<std::string>& title,
                              Buttons buttons)
{
    MessageBox box(parent_);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(fromCp1252(title.value_or(ProgramTitle)));
    // The program's messages are plain text, and the names of files and folders in them are shown
    // as they are, also one that looks like a mark-up tag.
    box.setTextFormat(Qt::PlainText);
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
    withoutIcons(&box);
    ArrowWhileAsking arrow;
    const int pressed = box.exec();
    switch (buttons) {
    case Buttons::YesNo:
        if (box.backedOut())
            return Answer::Cancel;
        return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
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
    return inputBoxFilled(prompt, title, {});
}

std::string QtPlatform::inputBoxFilled(const std::string& prompt, const std::string& title,
                                       const std::string& initial)
{
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(fromCp1252(title));
    dialog.setLabelText(fromCp1252(prompt));
    dialog.setTextValue(QFile::decodeName(QByteArray::fromStdString(initial)));
    // Naming the buttons makes the dialog build them, so that their icons can go.
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Cancel");
    withoutIcons(&dialog);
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
