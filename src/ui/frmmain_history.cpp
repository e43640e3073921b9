// The main window's history, its unsaved mark and question, and the recovery file: every change
// of the document kept as one step of one QUndoStack, the title's mark from its saved state.
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QUndoStack>

#include "platform/paths.h"
#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "ui/codepage.h"
#include "ui/frmmain.h"
#include "ui/tabcontainer.h"
#include "ui/textboxes.h"

namespace veltrin {

namespace {

constexpr const char* UnsavedQuestion = "The briefing has changes that are not saved. Save them?";

// The timer box's steps join while the user types on in it.
constexpr int TimerTyping = -1;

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
    history_ = new QUndoStack(this);
    history_->setUndoLimit(HistoryLimit);
    connect(history_, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(history_, &QUndoStack::indexChanged, this, [this] { historyChanged(); });

    for (QWidget* box : std::initializer_list<QWidget*>{txtCaption_, txtCut_, txtSound_, txtTimer_,
                                                        txtTerrain_, txtText_, txtDescription_,
                                                        txtVictory_, txtDefeat_})
        routeUndoOfBox(box);

    recoverySchedule_ = new RecoverySchedule([this] { writeRecovery(); }, recoveryInterval(), this);
}

void frmMain::routeUndoOfBox(QWidget* box)
{
    // The boxes keep no history of their own: one Undo for the whole window.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setUndoRedoEnabled(false);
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
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::recordingAllowed() const { return recording_ == 0 && showing_ == 0 && !replaying_; }

void frmMain::record(std::unique_ptr<QUndoCommand> step)
{
    if (step)
        history_->push(step.release());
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
    if (field == ActionField::Timer)
        gesture = TimerTyping;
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

void frmMain::recordReplaced(const QString& name, DocumentContent before)
{
    record(replacedStep(document_, stepShower(), name, std::move(before)));
}

void frmMain::showStep(const ShownStep& step)
{
    // The document is as the step left it, with CurAction its action: the list is rebuilt to
    // select it, then the tab and the box of the field that changed come to the front.
    replaying_ = true;
    ListActions();
    replaying_ = false;

    // The marker is on the map, in sight whatever tab is in front; a list change has no field.
    if (!step.field || (!step.field->isMissionText() && step.field->field == ActionField::Position))
        return;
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

void frmMain::openBriefing(const std::string& name)
{
    // Loaded beside the document first, so that the one shown before stays for Undo Open.
    auto loaded = std::make_unique<BriefingDocument>();
    loaded->FileMode = document_.FileMode;
    if (LoadBriefing(*loaded, platform_, name) == LoadOutcome::Failed)
        return;
    // What the file holds that the document does not, for the check, told against the document
    // as it was loaded.
    const auto bytes = readWholeFile(joinPath(platform_.programFolder(), name));
    setFileFindings(bytes ? checkProjectFile(*loaded, *bytes) : std::vector<Finding>{});
    DocumentContent shown = DocumentContent::takenFrom(*loaded, true);
    shown.swapWith(document_);
    loaded.reset();
    ListActions();
    DispAction(document_.CurAction);
    recordReplaced("Open", std::move(shown));
    fileName_ = name;
    history_->setClean();
    recovery_.remove();
}

bool frmMain::saveBriefing(const std::string& name)
{
    if (!SaveBriefing(document_, platform_, name))
        return false;
    // The file now reads as it is written.
    setFileFindings({});
    fileName_ = name;
    history_->setClean();
    recoverySchedule_->cancel();
    recovery_.remove();
    return true;
}

bool frmMain::settleUnsaved()
{
    if (history_->isClean())
        return true;
    switch (platform_.messageBox(UnsavedQuestion, std::nullopt, Buttons::SaveDiscardCancel)) {
    case Answer::Save:
        if (fileName_.empty()) {
            // Where to save is the user's to say: the chooser, and the command waits for a next time.
            showChooser(ChooserMode::Save);
            return false;
        }
        return saveBriefing(fileName_);
    case Answer::Discard:
        recoverySchedule_->cancel();
        recovery_.remove();
        return true;
    default:
        return false;
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!settleUnsaved()) {
        event->ignore();
        return;
    }
    recoverySchedule_->cancel();
    recovery_.remove();
    QMainWindow::closeEvent(event);
}

void frmMain::historyChanged()
{
    if (!history_->isClean())
        recoverySchedule_->changed();
    // An undone or redone step changes the document without passing an editing handler.
    emit documentChanged();
}

void frmMain::writeRecovery()
{
    // Back at the saved state there is nothing to recover.
    if (history_->isClean()) {
        recovery_.remove();
        return;
    }
    if (!recovery_.write(document_, fileName_))
        qWarning("The recovery file %s could not be written.", qPrintable(recovery_.path()));
}

void frmMain::offerRecovery()
{
    if (!recovery_.exists())
        return;
    auto recovered = recovery_.read();
    if (!recovered) {
        platform_.messageBox("The recovery file of an earlier run could not be read; it has been "
                             "removed.",
                             std::nullopt, Buttons::Ok);
        recovery_.remove();
        return;
    }
    const QString when = QLocale().toString(recovery_.writtenAt(), QLocale::ShortFormat);
    const std::string question =
        "The editor was not closed properly. Restore the briefing from " + toCp1252(when) + "?";
    if (platform_.messageBox(question, std::nullopt, Buttons::YesNo) != Answer::Yes) {
        recovery_.remove();
        return;
    }
    // The restored briefing is not in the history: nothing undoes it back to the blank start,
    // and it counts as changed until it is saved.
    DocumentContent restored = DocumentContent::takenFrom(recovered->document, true);
    restored.curAction = 0;
    restored.swapWith(document_);
    fileName_ = std::move(recovered->fileName);
    history_->clear();
    ListActions();
    DispAction(document_.CurAction);
    history_->resetClean();
}

}  // namespace veltrin
