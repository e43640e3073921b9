// The find and replace bar: its controls, named for tests and screen readers, in two rows (three
// with Replace), and the keys it takes: Enter finds the next match, Shift+Enter the one before,
// Escape closes the bar (the window hides it).
#include "ui/findbar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace veltrin {

namespace {

// Returns the control in its own type, so one expression can create it, name it and store it in a
// member such as txtFind_.
template <typename Control>
Control* named(Control* control, const char* name, const char* accessible)
{
    control->setObjectName(name);
    control->setAccessibleName(accessible);
    return control;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("findBar");
    // Given the bar as its parent, the grid becomes the bar's layout, and addWidget makes the bar
    // the parent of controls created here without one.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    auto* findLabel = new QLabel("Find:");
    txtFind_ = named(new QLineEdit, "txtFind", "Find");
    findLabel->setBuddy(txtFind_);
    auto* previous = named(new QPushButton("Previous"), "cmdFindPrevious", "Find previous");
    auto* next = named(new QPushButton("Next"), "cmdFindNext", "Find next");
    lblMatches_ = named(new QLabel, "lblMatches", "Matches");
    // Room for a short count, so that the columns don't shift as the text goes from nothing to "3
    // of 12".
    lblMatches_->setMinimumWidth(70);
    auto* close = named(new QToolButton, "cmdFindClose", "Close the find bar");
    close->setText(QString::fromUtf8("\u2715"));
    close->setAutoRaise(true);

    // Kept as a member, unlike the find label, because open() shows or hides it with the rest of
    // its row.
    lblReplace_ = new QLabel("Replace:");
    txtReplace_ = named(new QLineEdit, "txtReplace", "Replace with");
    lblReplace_->setBuddy(txtReplace_);
    cmdReplace_ = named(new QPushButton("Replace"), "cmdReplace", "Replace");
    cmdReplaceAll_ = named(new QPushButton("Replace All"), "cmdReplaceAll", "Replace all");

    auto* options = new QHBoxLayout;
    chkMatchCase_ = named(new QCheckBox("Match Case"), "chkMatchCase", "Match case");
    chkWholeWords_ = named(new QCheckBox("Whole Words"), "chkWholeWords", "Whole words");
    chkNames_ = named(new QCheckBox("Cut and sound names"), "chkNames", "Search cut and sound names too");
    for (QCheckBox* box : {chkMatchCase_, chkWholeWords_, chkNames_})
        options->addWidget(box);
    options->addStretch();

    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(txtFind_, 0, 1);
    grid->addWidget(previous, 0, 2);
    grid->addWidget(next, 0, 3);
    grid->addWidget(lblMatches_, 0, 4);
    grid->addWidget(close, 0, 5);
    grid->addWidget(lblReplace_, 1, 0);
    grid->addWidget(txtReplace_, 1, 1);
    grid->addWidget(cmdReplace_, 1, 2);
    grid->addWidget(cmdReplaceAll_, 1, 3);
    grid->addLayout(options, 2, 0, 1, 6);
    // Only the column of the two edit boxes grows with the bar; the buttons and the count keep
    // their width.
    grid->setColumnStretch(1, 1);

    // textChanged also comes from setText, so setPattern starts a new search when it changes the
    // text. The replace box is left unconnected, as its text has no effect on what matches.
    connect(txtFind_, &QLineEdit::textChanged, this, &FindBar::searchChanged);
    for (QCheckBox* box : {chkMatchCase_, chkWholeWords_, chkNames_})
        connect(box, &QCheckBox::toggled, this, &FindBar::searchChanged);
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(cmdReplace_, &QPushButton::clicked, this, &FindBar::replaceOne);
    connect(cmdReplaceAll_, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(close, &QToolButton::clicked, this, &FindBar::closed);
}

// Keeps the last pattern but selects it, so typing starts a new one. Showing the bar itself is
// left to the caller.
void FindBar::open(bool replacing)
{
    // The list's type is spelt out because the four pointers differ in type and none could be
    // deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{lblReplace_, txtReplace_, cmdReplace_, cmdReplaceAll_})
        w->setVisible(replacing);
    txtFind_->setFocus();
    txtFind_->selectAll();
}

QString FindBar::pattern() const { return txtFind_->text(); }
void FindBar::setPattern(const QString& pattern)
{
    txtFind_->setText(pattern);
    txtFind_->selectAll();
}

QString FindBar::replacement() const { return txtReplace_->text(); }
// Asks whether the box would show if the bar did, so the answer holds while the bar itself is
// hidden, when isVisible() would be false.
bool FindBar::replacing() const { return txtReplace_->isVisibleTo(this); }

SearchOptions FindBar::options() const
{
    // Matched to the members by position: all three are bool, so a wrong order would still
    // compile.
    return {chkMatchCase_->isChecked(), chkWholeWords_->isChecked(), chkNames_->isChecked()};
}

void FindBar::setCount(const QString& text) { lblMatches_->setText(text); }
QString FindBar::count() const { return lblMatches_->text(); }

// A line edit passes on Enter and Escape after its own handling, so they arrive here while the
// user types in either box.
void FindBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        emit closed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Tested before Shift, so in the replace box Shift+Enter replaces too instead of going
        // back.
        if (txtReplace_->hasFocus())
            emit replaceOne();
        else if (event->modifiers() & Qt::ShiftModifier)
            emit findPrevious();
        else
            emit findNext();
        return;
    default:
        // The base class ignores other keys, which lets them travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

}  // namespace veltrin
