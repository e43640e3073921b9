// The file chooser's layout for each mode, its file list, and the name OK hands on in each mode.
#include "ui/frmfile.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <limits>

#include "platform/platform.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

// What each mode changes of the chooser, in the order of ChooserMode.
struct ModeLayout {
    const char* fileMode;
    const char* caption;
    const char* pattern;
    bool nameBox;
    const char* okCaption;
};

constexpr ModeLayout Modes[] = {
    {"Open", "Open Briefing", "*.brf", false, "Open"},
    {"Save", "Save Briefing", "*.brf", true, "OK"},
    {"Import", "Import Map", "*.bmp", false, "OK"},
};

const ModeLayout& layoutFor(ChooserMode mode) { return Modes[static_cast<int>(mode)]; }

}  // namespace

const char* fileModeText(ChooserMode mode) { return layoutFor(mode).fileMode; }

frmFile::frmFile(Platform& platform, const QFont& font)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      platform_(platform)
{
    setObjectName("frmFile");
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while the chooser is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    setFont(font);

    // Built in their tab order: the list, the name box, OK, Cancel.
    filFile_ = new QListWidget(this);
    filFile_->setObjectName("filFile");
    filFile_->setGeometry(1, 1, 291, 240);
    filFile_->setSelectionMode(QAbstractItemView::SingleSelection);
    filFile_->setAccessibleName("Files");

    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName("txtFile");
    txtFile_->setGeometry(5, 246, 287, 19);
    txtFile_->setMaxLength(std::numeric_limits<int>::max());
    txtFile_->setAccessibleName("File name");
    txtFile_->setAccessibleDescription(
        "The name to save the briefing under, in the program's folder");

    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(6, 271, 139, 31);
    cmdOK_->setDefault(true);

    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(151, 271, 139, 31);
    cmdCancel_->setAccessibleName("Cancel");

    // Selecting with the keyboard copies the name as a click does; a click copies it also when
    // its file is selected already, over what was typed since.
    connect(filFile_, &QListWidget::itemSelectionChanged, this, &frmFile::filFile_Click);
    connect(filFile_, &QListWidget::itemClicked, this, &frmFile::filFile_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmFile::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmFile::cmdCancel_Click);
}

void frmFile::layOut(ChooserMode mode)
{
    mode_ = mode;
    const ModeLayout& m = layoutFor(mode);
    setWindowTitle(m.caption);
    cmdOK_->setText(m.okCaption);
    cmdOK_->setAccessibleName(m.okCaption);
    txtFile_->setVisible(m.nameBox);
    txtFile_->clear();

    // The program's folder, the files of the pattern in any letter case (as on the system the
    // files come from), sorted by name without regard to case; no folders, no hidden files.
    QDir folder(fromFileSystem(platform_.programFolder()));
    folder.setNameFilters({m.pattern});
    folder.setFilter(QDir::Files);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    {
        const QSignalBlocker quiet(filFile_);
        filFile_->clear();
        filFile_->addItems(folder.entryList());
        // No current entry either: the list would make its first entry current when it takes the
        // focus, which draws it as chosen although nothing is, and the first Down would go on to
        // the second file. With none, Down or Up selects the first file.
        filFile_->setCurrentIndex(QModelIndex());
    }
    filFile_->setAccessibleDescription(
        QString("Files matching %1 in the program's folder").arg(m.pattern));

    if (m.nameBox)
        txtFile_->setFocus();
    else
        filFile_->setFocus();
}

std::string frmFile::selectedName() const
{
    const QList<QListWidgetItem*> selected = filFile_->selectedItems();
    return selected.isEmpty() ? std::string() : toFileSystem(selected.front()->text());
}

void frmFile::filFile_Click()
{
    const QList<QListWidgetItem*> selected = filFile_->selectedItems();
    if (!selected.isEmpty())
        txtFile_->setText(selected.front()->text());
}

void frmFile::cmdOK_Click()
{
    emit chosen(mode_, mode_ == ChooserMode::Save ? toFileSystem(txtFile_->text()) : selectedName());
    // Whatever the outcome: the messages have been shown by now.
    close();
}

void frmFile::cmdCancel_Click() { close(); }

void frmFile::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace veltrin
