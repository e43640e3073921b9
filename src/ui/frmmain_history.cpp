// The main window's history and its session: every change of the document kept as one step of
// the session's QUndoStack; the title, with its mark, and the closing from what the session says.
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QUndoStack>
#include <utility>


#include "platform/paths.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

namespace veltrin {

namespace {


// The box's cursor as a byte place in the document's text.
std::size_t bytesBefore(const QString& text, int cursor)
{
    return textFromWidget(text.left(cursor)).size();
}

int widgetPlace(const std::string& bytes, std::size_t at)
{
    return static_cast<int>(textForWidget(bytes.substr(0, std::min(at, bytes.size()))).size());
}

}  // namespace

void frmMain::setUpHistory()
{
    connect(session_, &BriefingSession::changed, this, &frmMain::showTitle);
    // A translation belongs to its project: when the briefing shown becomes another file's, or
    // none's (New, Open, their undo and redo, Save As), the choice goes back to the source.
    connect(session_, &BriefingSession::changed, this, [this] {
        if (!language_.empty() && projectPath() != languageProject_)
            chooseLanguage({});
    });
    connect(session_, &BriefingSession::recentChanged, this, &frmMain::fillRecentMenu);
    // The file the briefing belongs to changes with Open, New, Save and their undo and redo: what
    // the check found of that file as it was opened, and the sounds the preview finds by its
    // name, go with it.
    connect(session_, &BriefingSession::changed, this, &frmMain::checkFollowsFile);
    // An undone or redone step changes the document without passing an editing handler. The
    // preview heard of it already: an undone or redone step rebuilds the list, which re-times it,
    // and a new step was told of by the handler that made it.
    connect(history(), &QUndoStack::indexChanged, this, [this] {
        const bool told = std::exchange(toldPreview_, true);
        emit documentChanged();
        toldPreview_ = told;
    });
    // Save in the question with no file yet: the chooser asks where, and the command that asked
    // goes on once that save has succeeded.
    connect(session_, &BriefingSession::wantsFile, this, [this] {
        // Asked from the chooser's OK, the chooser closes once that has returned: the one for
        // Save comes after it.
        if (inChooserOK_)
            QTimer::singleShot(0, this, [this] { showChooser(ChooserMode::Save); });
        else
            showChooser(ChooserMode::Save);
    });

    // Each text box is routed to the window's history as it is wired (wireBox).
}

void frmMain::routeUndoOfBox(QWidget* box)
{
    // The boxes keep no history of their own: one Undo for the whole window.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        lines->setUndoRedoEnabled(false);
        // Its drops arrive at its viewport.
        lines->viewport()->installEventFilter(this);
    }
    box->installEventFilter(this);
    // The box's own menu offers the window's Undo and Redo in place of its own.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
        QMenu* menu = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            menu = line->createStandardContextMenu();
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            menu = lines->createStandardContextMenu(at);
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (a->objectName() == "edit-undo" || a->objectName() == "edit-redo") {
                const bool undo = a->objectName() == "edit-undo";
                QAction* own = undo ? mnuUndo_ : mnuRedo_;
                a->disconnect();
                a->setEnabled(own->isEnabled());
                connect(a, &QAction::triggered, own, &QAction::trigger);
            }
        }
        addSpellingItems(menu, box, at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(box->mapToGlobal(at));
    });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A text box would take Ctrl+Z for its own undo; left to the window, the keys reach Undo and Redo.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combination = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            combination == (Qt::CTRL | Qt::Key_Z) || combination == (Qt::CTRL | Qt::Key_Y) ||
            combination == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z))
            return true;
    }
    // The desktop's other keys for undo and redo (Alt+Backspace on Windows), which no shortcut of the
    // window's takes, reach the box as keys: they go to the window's Undo and Redo too, never to
    // the box's own.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* own = key->matches(QKeySequence::Undo)   ? mnuUndo_
                       : key->matches(QKeySequence::Redo) ? mnuRedo_
                                                          : nullptr;
        if (own) {
            if (own->isEnabled())
                own->trigger();
            return true;
        }
    }
    if (watched == txtTimer_ && event->type() == QEvent::FocusIn)
        ++timerFocus_;
    // A file dropped on a text box is no text to insert: it is dropped on the window there.
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drag = static_cast<QDropEvent*>(event);
        const QStringList files = droppedFiles(drag);
        if (!files.isEmpty()) {
            const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, drag->position().toPoint());
            if (type == QEvent::Drop)
                takeDrop(drag, files, at);
            else if (acceptsDrop(files, at))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::recordingAllowed() const { return recording_ == 0 && showing_ == 0 && !replaying_; }

void frmMain::record(std::unique_ptr<QUndoCommand> step)
{
    // A command that groups its edits into one step collects them first (frmmain_writing.cpp).
    if (collecting_) {
        if (step)
            collecting_->push_back(std::move(step));
        return;
    }
    session_->record(std::move(step));
}

ShowStep frmMain::stepShower()
{
    return [this](const ShownStep& step) { showStep(step); };
}

void frmMain::recordNumbers(ActionField field, int gesture, const std::function<void()>& edit)
{
    if (!recordingAllowed()) {
        edit();
        return;
    }
    const std::uint8_t index = document_.CurAction;
    const ActionNumbers before = ActionNumbers::of(document_.Actions[index]);
    ++recording_;
    edit();
    --recording_;
    // The timer box's steps join while the user types on in it, the focus kept: each time it
    // takes the focus starts a step of its own. (The map's presses count up from 1.)
    if (field == ActionField::Timer)
        gesture = -1 - timerFocus_;
    record(numbersStep(document_, stepShower(), Field::of(index, field), before, index, gesture));
}

void frmMain::recordText(Field field, LineBox* box, const std::function<void()>& edit)
{
    recordTextEdit(field, [box] { return bytesBefore(box->text(), box->cursorPosition()); }, edit);
}

void frmMain::recordText(Field field, LinesBox* box, const std::function<void()>& edit)
{
    // The box knows what a key changed: the step keeps that, and the whole text is never copied.
    if (recordingAllowed() && box->knowsChangeOf(fieldText(document_, field))) {
        const std::uint8_t index = document_.CurAction;
        ++recording_;
        edit();
        --recording_;
        if (const auto& change = box->lastChange())
            record(textStep(document_, stepShower(), field, *change, index));
        return;
    }
    // Only the length counts here, which the plain text gives as the raw text would.
    recordTextEdit(
        field, [box] { return bytesBefore(box->toPlainText(), box->textCursor().position()); }, edit);
}

void frmMain::recordTextEdit(Field field, const std::function<std::size_t()>& cursor,
                             const std::function<void()>& edit)
{
    if (!recordingAllowed()) {
        edit();
        return;
    }
    const std::uint8_t index = document_.CurAction;
    const std::string& text = fieldText(document_, field);
    // Held only while the box stores its text: the step keeps what changed.
    const std::string before = text;
    ++recording_;
    edit();
    --recording_;
    record(textStep(document_, stepShower(), field, TextChange::between(before, text, cursor()),
                    index));
}

void frmMain::showStep(const ShownStep& step)
{
    // The document is as the step left it, with CurAction its action: the list is rebuilt to
    // select it, then the tab and the box of the field that changed come to the front. A
    // mission text is beside the action panel, whose tab stays as it was.
    const int actionTab = tabAction_->currentIndex();
    replaying_ = true;
    ListActions();
    replaying_ = false;

    // A list change has no field.
    if (!step.field)
        return;
    if (step.field->isMissionText() && tabAction_->isTabEnabled(actionTab))
        tabAction_->setCurrentIndex(actionTab);
    const Place place = placeOf(*step.field);
    if (place.tabs->isTabEnabled(place.tab))
        place.tabs->setCurrentIndex(place.tab);
    if (!step.cursor)
        return;
    const int at = widgetPlace(fieldText(document_, *step.field), *step.cursor);
    if (auto* line = qobject_cast<QLineEdit*>(place.control)) {
        line->setFocus();
        line->setCursorPosition(at);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(place.control)) {
        lines->setFocus();
        QTextCursor c = lines->textCursor();
        c.setPosition(at);
        lines->setTextCursor(c);
    }
}

void frmMain::showTitle()
{
    // The mark shows while the briefing differs from its saved state; the file's name, as Qt's
    // editors give it, says what Save writes.
    const std::string& path = session_->filePath();
    setWindowFilePath(path.empty() ? QString() : fromFileSystem(path));
    // And the language the check, the preview and the compile use, when it is not the source.
    const QString language = language_.empty() ? QString() : " - " + languageCaption(language_);
    // A "[*]" of the file's name is doubled, which the title shows as it is: only the title's own
    // one stands for the mark.
    const QString name = fromFileSystem(session_->fileName()).replace("[*]", "[*][*]");
    setWindowTitle(path.empty() ? QString(ProgramTitle) + language + "[*]"
                                : name + language + "[*] - " + ProgramTitle);
    setWindowModified(session_->isModified());
    // The preview that follows the briefing names it too: New, Open and a Save under another name change it.
    if (preview_ && preview_->following())
        preview_->setTitle(previewTitle());
}

void frmMain::loadProject(const std::string& path)
{
    // Loaded beside the document first, so that the one shown before stays for Undo Open.
    auto loaded = std::make_unique<BriefingDocument>();
    loaded->FileMode = document_.FileMode;
    std::string bytes;
    if (LoadBriefingFrom(*loaded, platform_, path, &bytes) == LoadOutcome::Failed) {
        session_->openFailed();
        return;
    }
    // What the file holds that the document does not, for the check, told of the bytes that
    // were loaded, against the document as it was loaded.
    std::vector<Finding> findings = checkProjectFile(*loaded, bytes);
    DocumentContent shown = DocumentContent::takenFrom(*loaded, true);
    shown.swapWith(document_);
    loaded.reset();
    ListActions();
    DispAction(document_.CurAction);
    session_->opened(replacedStep(document_, stepShower(), "Open", std::move(shown)), path,
                     std::move(findings));
}

void frmMain::openProject(const std::string& path)
{
    if (session_->settle([this, path] { openProject(path); }))
        loadProject(path);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!session_->settle([this] { close(); })) {
        event->ignore();
        return;
    }
    session_->end();
    QMainWindow::closeEvent(event);
}

void frmMain::offerRecovery()
{
    session_->offerRecovery([this](BriefingDocument& recovered) {
        DocumentContent restored = DocumentContent::takenFrom(recovered, true);
        restored.curAction = 0;
        restored.swapWith(document_);
        ListActions();
        DispAction(document_.CurAction);
    });
}

}  // namespace veltrin
