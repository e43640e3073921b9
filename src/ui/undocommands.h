// The steps of the editor's history: each change of the document as a QUndoCommand that keeps
// only what it changed, and what the window shows again when the step is undone or redone.
#pragma once

#include <QUndoCommand>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/briefingdocument.h"
#include "document/edits.h"
#include "document/field.h"
#include "document/textchange.h"
#include "document/textsearch.h"

namespace veltrin {

// The history keeps this many steps; the oldest go first.
inline constexpr int HistoryLimit = 200;

// A step's text for QUndoCommand made of its name: the name itself, and after a line break the
// Edit menu's form of it, whose ampersands are doubled so that a name with one ("Replace 'R&D'")
// shows it instead of taking the letter behind it for the item's key.
QString stepText(const QString& name);

// What the window shows after an undo or a redo: the document's CurAction is the step's action
// already; field says which field changed (none for a change of the list), cursor (for a text)
// the byte place in that text.
struct ShownStep {
    std::optional<Field> field;
    std::optional<std::size_t> cursor;
};
using ShowStep = std::function<void(const ShownStep&)>;

// Every step is made after the window has run its command on the document (exactly as the command
// does without a history), from what the command changed; its first redo, on the push, does
// nothing. Undo sets CurAction to the selection before the command, redo to the one after it.
class DocumentStep : public QUndoCommand {
public:
    void undo() final;
    void redo() final;
    // The same without showing the document: a step of a group whose last step shows it.
    void undoUnshown();
    void redoUnshown();

protected:
    DocumentStep(BriefingDocument& document, ShowStep show, const QString& name,
                 std::uint8_t curBefore);

    // The document as the command left it, from the document as it was before, and back.
    virtual void apply() = 0;
    virtual void revert() = 0;
    virtual ShownStep shown(bool undone) const;

    BriefingDocument& document_;
    std::uint8_t curBefore_;
    std::uint8_t curAfter_;

private:
    ShowStep show_;
    bool pushed_ = false;
};

// Add, Delete, Bump Up and Bump Down, each after the document has run it (and not been refused).
std::unique_ptr<QUndoCommand> addedStep(BriefingDocument& d, ShowStep show, std::uint8_t curBefore);
std::unique_ptr<QUndoCommand> deletedStep(BriefingDocument& d, ShowStep show, std::uint8_t index,
                                          BriefingAction removed);
std::unique_ptr<QUndoCommand> bumpedStep(BriefingDocument& d, ShowStep show, bool up,
                                         std::uint8_t curBefore);

// New and Open, with the document as it was before.
std::unique_ptr<QUndoCommand> replacedStep(BriefingDocument& d, ShowStep show, const QString& name,
                                           DocumentContent before);

// The sounds of several actions set at once (Name Sounds): `before` holds each one's index and
// its sound before the command.
std::unique_ptr<QUndoCommand> soundsStep(BriefingDocument& d, ShowStep show, const QString& name,
                                         std::uint8_t curBefore,
                                         std::vector<std::pair<std::uint8_t, std::string>> before);

// A change of the numbers of the field's action (kind, colour, slot, timer, marker). Steps of the
// same field and gesture (other than 0) join into one: a press on the map and its drag, typing in
// the timer box while it keeps the focus; every click of an option or the slot button is a step
// of its own.
std::unique_ptr<QUndoCommand> numbersStep(BriefingDocument& d, ShowStep show, Field field,
                                          ActionNumbers before, std::uint8_t curBefore,
                                          int gesture = 0);

// A change of a text. Keystrokes that go on where the step before them in the same box ended join
// it, also when that step was a key typed over a selection (or the selection taken out); anything
// larger (a paste, a cut) is a step of its own.
std::unique_ptr<QUndoCommand> textStep(BriefingDocument& d, ShowStep show, Field field,
                                       TextChange change, std::uint8_t curBefore);

// The steps of a Replace All, one for each text it changed: from the matches replaced (in the
// order findAll gives them) and the texts as they were, as replaceMatches gives them, with the
// document holding the texts replaced. Each text's change is kept as its matches: the place of
// each with the bytes it held, and the one replacement. Kept as the text before and after, a
// Replace All over a full-size briefing would hold every text it changed twice over in each such
// step of the history.
std::vector<std::unique_ptr<QUndoCommand>> replacedSteps(BriefingDocument& d, const ShowStep& show,
                                                         const std::vector<TextMatch>& matches,
                                                         const std::vector<ReplacedText>& texts,
                                                         const std::string& replacement,
                                                         std::uint8_t curBefore);

// Steps taken as one, under one name ("Replace 'Fort Ash' (12)", "Correct Spelling"): undone
// from the last to the first, redone in order. No step joins it.
std::unique_ptr<QUndoCommand> groupedStep(const QString& name,
                                          std::vector<std::unique_ptr<QUndoCommand>> steps);

}  // namespace veltrin
