// The history's steps over the document.
#include "ui/undocommands.h"

#include <string_view>
#include <utility>

namespace veltrin {

namespace {

// Step ids for QUndoStack's joining; steps of other kinds never join.
enum StepId { NumbersId = 1, TextId = 2 };

// Undo takes the last action to be the one that was added. That holds because the history undoes
// steps in reverse order, so the document is back as it was just after the add.
class AddedStep final : public DocumentStep {
public:
    AddedStep(BriefingDocument& d, ShowStep show, std::uint8_t curBefore)
        : DocumentStep(d, std::move(show), "Add", curBefore)
    {
    }

private:
    void apply() override { document_.AddAction(); }
    void revert() override
    {
        // Blanked before the count drops, while LastAction still names the added action's slot;
        // the other way round would wipe the action before it.
        document_.Actions[document_.LastAction] = BriefingAction{};
        --document_.LastAction;
    }
};

class DeletedStep final : public DocumentStep {
public:
    // The index doubles as curBefore_, so the place of the deleted action and the action made
    // current before a redo are one value.
    DeletedStep(BriefingDocument& d, ShowStep show, std::uint8_t index, BriefingAction removed)
        : DocumentStep(d, std::move(show), "Delete", index), removed_(std::move(removed))
    {
    }

private:
    // The step holds the deleted action only while it is deleted.
    void apply() override
    {
        // Taken out before DeleteAction changes the list, while curBefore_ still names this
        // action.
        removed_ = std::move(document_.Actions[curBefore_]);
        document_.DeleteAction();
    }
    void revert() override
    {
        insertAction(document_, curBefore_, std::move(removed_));
        // A moved-from action is left with unspecified contents, so it is set back to an empty one
        // until a redo fills it again.
        removed_ = BriefingAction{};
    }

    BriefingAction removed_;
};

// Keeps no action data: each direction is undone by the other. This relies on the base class
// making the moved action current first, curBefore_ before apply and curAfter_ before revert.
class BumpedStep final : public DocumentStep {
public:
    BumpedStep(BriefingDocument& d, ShowStep show, bool up, std::uint8_t curBefore)
        : DocumentStep(d, std::move(show), up ? "Bump Up" : "Bump Down", curBefore), up_(up)
    {
    }

private:
    void apply() override { up_ ? document_.BumpUp() : document_.BumpDown(); }
    void revert() override { up_ ? document_.BumpDown() : document_.BumpUp(); }

    bool up_;
};

class ReplacedStep final : public DocumentStep {
public:
    // The base is initialized before the members, so other.curAction is read before other is moved
    // from.
    ReplacedStep(BriefingDocument& d, ShowStep show, const QString& name, DocumentContent other)
        : DocumentStep(d, std::move(show), name, other.curAction), other_(std::move(other))
    {
    }

private:
    // Undo and redo are the same exchange: other_ holds whichever content the document does not.
    // The base sets CurAction after the swap, so the step's own values decide the current action.
    void apply() override { other_.swapWith(document_); }
    void revert() override { other_.swapWith(document_); }

    DocumentContent other_;
};

// Sounds named at once: the step keeps each named action's other sound and exchanges them.
class SoundsStep final : public DocumentStep {
public:
    // The document must already hold the new sounds; before brings the old ones, paired with their
    // actions' indexes.
    SoundsStep(BriefingDocument& d, ShowStep show, const QString& name, std::uint8_t curBefore,
               std::vector<std::pair<std::uint8_t, std::string>> before)
        : DocumentStep(d, std::move(show), name, curBefore), other_(std::move(before))
    {
    }

private:
    void apply() override { exchange(); }
    void revert() override { exchange(); }
    void exchange()
    {
        // Each index may stand in the list only once. Both directions walk the list the same way,
        // so a second entry for an action would not be taken back in reverse order.
        for (auto& [index, sound] : other_)
            std::swap(document_.Actions[index].Sound, sound);
    }
    ShownStep shown(bool undone) const override
    {
        // Many actions may have changed, but the one that is current after the undo or redo is the
        // one shown; a sound has no cursor place to give.
        return {Field::of(undone ? curBefore_ : curAfter_, ActionField::Sound), std::nullopt};
    }

    std::vector<std::pair<std::uint8_t, std::string>> other_;
};

QString numbersName(ActionField field)
{
    switch (field) {
    case ActionField::Flavor:
        return "Kind";
    case ActionField::Slot:
        return "Slot";
    case ActionField::Color:
        return "Colour";
    case ActionField::Timer:
        return "Timer";
    case ActionField::Position:
        return "Move Marker";
    default:
        return "Change";
    }
}

// Holds the one set of numbers the document does not have now and swaps it in either direction.
// Changes made in one gesture, such as a drag, become a single step through mergeWith.
class NumbersStep final : public DocumentStep {
public:
    NumbersStep(BriefingDocument& d, ShowStep show, Field field, ActionNumbers before,
                std::uint8_t curBefore, int gesture)
        : DocumentStep(d, std::move(show), numbersName(field.field), curBefore), field_(field),
          other_(before), gesture_(gesture)
    {
    }

    int id() const override { return NumbersId; }

    bool mergeWith(const QUndoCommand* command) override
    {
        // QUndoStack offers only a command with the same id, and NumbersId belongs to this class
        // alone, so the cast needs no check.
        const auto* next = static_cast<const NumbersStep*>(command);
        // Gesture 0 stands for a change on its own, which never joins, not even with another 0.
        if (gesture_ == 0 || next->field_ != field_ || next->gesture_ != gesture_)
            return false;
        // This step keeps the numbers from before the first of the two.
        curAfter_ = next->curAfter_;
        // The document already holds the later numbers. With a value going from 10 to 12 and then
        // to 15, other_ keeps 10 and the 12 is dropped. If the gesture ends back at 10, the step
        // changes nothing and QUndoStack removes it.
        setObsolete(ActionNumbers::of(action()) == other_);
        return true;
    }

private:
    BriefingAction& action() const { return document_.Actions[static_cast<std::size_t>(field_.action)]; }
    void apply() override { other_.swapWith(action()); }
    void revert() override { other_.swapWith(action()); }
    ShownStep shown(bool) const override { return {field_, std::nullopt}; }

    Field field_;
    ActionNumbers other_;
    int gesture_;
};

// Keeps only the changed bytes and their place, not the whole text, so apply and revert need the
// text to be exactly as this step left it.
class TextStep final : public DocumentStep {
public:
    TextStep(BriefingDocument& d, ShowStep show, Field field, TextChange change,
             std::uint8_t curBefore)
        : DocumentStep(d, std::move(show), "Typing", curBefore), field_(field), change_(std::move(change)),
          keystrokes_(change_.isKeystroke()), startsTyping_(change_.inserted.size() <= 2)
    {
    }

    int id() const override { return TextId; }

    bool mergeWith(const QUndoCommand* command) override
    {
        const auto* next = static_cast<const TextStep*>(command);
        // A key typed over a selection (or the selection taken out) starts the typing that
        // follows: it is one step with it. Larger changes never join one before them.
        if (next->field_ != field_ || !(keystrokes_ || startsTyping_) || !next->keystrokes_ ||
            !change_.continuedBy(next->change_))
            return false;
        // The text passed in already contains the later change. keystrokes_ and startsTyping_ keep
        // the first change's values, so a run of typing goes on joining however long it grows.
        change_ = TextChange::combined(change_, next->change_, fieldText(document_, field_));
        curAfter_ = next->curAfter_;
        // Typing that has been erased again leaves no change, and QUndoStack then drops the step.
        setObsolete(change_.empty());
        return true;
    }

private:
    void apply() override { change_.apply(fieldText(document_, field_)); }
    void revert() override { change_.revert(fieldText(document_, field_)); }
    ShownStep shown(bool undone) const override
    {
        // The cursor goes to the end of what was put back. For a change at 10 that took out 3
        // bytes and put in 5, that is 13 after undo and 15 after redo.
        return {field_, change_.at + (undone ? change_.removed.size() : change_.inserted.size())};
    }

    Field field_;
    // Must stay declared before the two flags, whose initializers read change_ once the
    // constructor's argument has been moved into it.
    TextChange change_;
    bool keystrokes_;
    bool startsTyping_;
};

}  // namespace

// QUndoCommand splits its text at the line break: the first part is for a QUndoView, the second
// for the undo and redo actions, where a single '&' would mark a shortcut key and so is doubled.
QString stepText(const QString& name)
{
    return name + '\n' + QString(name).replace('&', "&&");
}

// Reads curAfter_ from the document, so a step must be made after its command has run; curBefore
// has to be saved by the caller beforehand. The document is held by reference and must outlive the
// step.
DocumentStep::DocumentStep(BriefingDocument& document, ShowStep show, const QString& name,
                           std::uint8_t curBefore)
    : QUndoCommand(stepText(name)), document_(document), curBefore_(curBefore),
      curAfter_(document.CurAction), show_(std::move(show))
{
}

ShownStep DocumentStep::shown(bool) const { return {}; }

void DocumentStep::redo()
{
    // Read before redoUnshown sets pushed_, so that the push itself does not call show_.
    const bool wasPushed = pushed_;
    redoUnshown();
    if (wasPushed && show_)
        show_(shown(false));
}

void DocumentStep::redoUnshown()
{
    // The command itself has already changed the document when the step is pushed.
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    // DeleteAction, BumpUp and the like take no index, so the action that was current originally
    // must be current again before apply. Whatever they leave in CurAction is then overwritten
    // with curAfter_.
    document_.CurAction = curBefore_;
    apply();
    document_.CurAction = curAfter_;
}

void DocumentStep::undo()
{
    undoUnshown();
    if (show_)
        show_(shown(true));
}

void DocumentStep::undoUnshown()
{
    // The mirror of redoUnshown: revert starts from the action that was current after the change.
    document_.CurAction = curAfter_;
    revert();
    document_.CurAction = curBefore_;
}

std::unique_ptr<QUndoCommand> soundsStep(BriefingDocument& d, ShowStep show, const QString& name,
                                         std::uint8_t curBefore,
                                         std::vector<std::pair<std::uint8_t, std::string>> before)
{
    return std::make_unique<SoundsStep>(d, std::move(show), name, curBefore, std::move(before));
}

std::unique_ptr<QUndoCommand> addedStep(BriefingDocument& d, ShowStep show, std::uint8_t curBefore)
{
    return std::make_unique<AddedStep>(d, std::move(show), curBefore);
}

std::unique_ptr<QUndoCommand> deletedStep(BriefingDocument& d, ShowStep show, std::uint8_t index,
                                          BriefingAction removed)
{
    return std::make_unique<DeletedStep>(d, std::move(show), index, std::move(removed));
}

std::unique_ptr<QUndoCommand> bumpedStep(BriefingDocument& d, ShowStep show, bool up,
                                         std::uint8_t curBefore)
{
    return std::make_unique<BumpedStep>(d, std::move(show), up, curBefore);
}

std::unique_ptr<QUndoCommand> replacedStep(BriefingDocument& d, ShowStep show, const QString& name,
                                           DocumentContent before)
{
    return std::make_unique<ReplacedStep>(d, std::move(show), name, std::move(before));
}

std::unique_ptr<QUndoCommand> numbersStep(BriefingDocument& d, ShowStep show, Field field,
                                          ActionNumbers before, std::uint8_t curBefore, int gesture)
{
    // Numbers that did not change give null instead of a step, so the caller must check before
    // pushing.
    if (ActionNumbers::of(d.Actions[static_cast<std::size_t>(field.action)]) == before)
        return nullptr;
    return std::make_unique<NumbersStep>(d, std::move(show), field, before, curBefore, gesture);
}

std::unique_ptr<QUndoCommand> textStep(BriefingDocument& d, ShowStep show, Field field,
                                       TextChange change, std::uint8_t curBefore)
{
    if (change.empty())
        return nullptr;
    return std::make_unique<TextStep>(d, std::move(show), field, std::move(change), curBefore);
}

namespace {

// One step for all replacements in a text: it keeps the match places, one copy of the replacement
// and each match's own bytes, since those may differ, but not the unchanged text between matches.
// The places must be ascending and must not overlap, and all matches must have the same length.
// The before view is read only in the constructor.
class MatchesStep final : public DocumentStep {
public:
    // The document already holds the text after the replacement; before is the text as it was.
    MatchesStep(BriefingDocument& d, ShowStep show, Field field, std::string_view before,
                const std::vector<std::size_t>& matchesAt, std::size_t length, std::string replacement,
                std::uint8_t curBefore)
        : DocumentStep(d, std::move(show), "Replace", curBefore), field_(field), at_(matchesAt),
          length_(length), replacement_(std::move(replacement))
    {
        held_.reserve(at_.size() * length_);
        for (const std::size_t at : at_)
            held_.append(before.substr(at, length_));
        // The cursor stands at the end of what changed, as after any change of a text.
        const TextChange change = TextChange::between(before, fieldText(document_, field_));
        cursorUndone_ = change.at + change.removed.size();
        cursorDone_ = change.at + change.inserted.size();
    }

private:
    // The place of match i in the text after the replacement.
    std::size_t afterPlace(std::size_t i) const { return at_[i] + i * replacement_.size() - i * length_; }

    // Builds the new text in one pass; replacing in place would shift the rest of the text again
    // for every match.
    void apply() override
    {
        std::string& text = fieldText(document_, field_);
        std::string after;
        after.reserve(text.size() + at_.size() * replacement_.size() - held_.size());
        std::size_t from = 0;
        for (const std::size_t at : at_) {
            after.append(text, from, at - from);
            after += replacement_;
            // Counts in the text before the replacement, as at_ does, so the places need no
            // correction here.
            from = at + length_;
        }
        after.append(text, from);
        text = std::move(after);
    }
    void revert() override
    {
        std::string& text = fieldText(document_, field_);
        std::string before;
        before.reserve(text.size() + held_.size() - at_.size() * replacement_.size());
        std::size_t from = 0;
        for (std::size_t i = 0; i < at_.size(); ++i) {
            // With matches of 3 bytes at 4 and 10 and a replacement of 5, the second replacement
            // now stands at 10 + 5 - 3 = 12.
            const std::size_t at = afterPlace(i);
            before.append(text, from, at - from);
            // Equal match lengths let match i be found in held_ by multiplication alone.
            before.append(held_, i * length_, length_);
            from = at + replacement_.size();
        }
        before.append(text, from);
        text = std::move(before);
    }
    ShownStep shown(bool undone) const override { return {field_, undone ? cursorUndone_ : cursorDone_}; }

    Field field_;
    std::vector<std::size_t> at_;
    std::size_t length_;
    std::string replacement_;
    std::string held_;  // the bytes of every match, one after the other
    std::size_t cursorUndone_ = 0;
    std::size_t cursorDone_ = 0;
};

// Makes several steps one entry of the history. It owns them, and as they are never on the stack
// themselves, they are not joined with others.
class GroupedStep final : public QUndoCommand {
public:
    GroupedStep(const QString& name, std::vector<std::unique_ptr<QUndoCommand>> steps)
        : QUndoCommand(stepText(name)), steps_(std::move(steps))
    {
    }

    // Only the step taken last shows the document: showing it after each of a Replace All's
    // thousand texts would rebuild the list and the mission texts' boxes as often.
    void undo() override
    {
        // Backwards, as each step expects the document as it left it, before the later ones are
        // undone.
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step)
            take(**step, &DocumentStep::undoUnshown, &QUndoCommand::undo, step + 1 == steps_.rend());
    }
    // The first redo, on the push, reaches each step's own first, which does nothing.
    void redo() override
    {
        for (auto step = steps_.begin(); step != steps_.end(); ++step)
            take(**step, &DocumentStep::redoUnshown, &QUndoCommand::redo, step + 1 == steps_.end());
    }

private:
    static void take(QUndoCommand& step, void (DocumentStep::*unshown)(), void (QUndoCommand::*shown)(),
                     bool last)
    {
        // A step that is not a DocumentStep has no unshown form and takes its ordinary undo or
        // redo.
        auto* documentStep = dynamic_cast<DocumentStep*>(&step);
        if (documentStep && !last)
            (documentStep->*unshown)();
        else
            (step.*shown)();
    }

    std::vector<std::unique_ptr<QUndoCommand>> steps_;
};

}  // namespace

std::vector<std::unique_ptr<QUndoCommand>> replacedSteps(BriefingDocument& d, const ShowStep& show,
                                                         const std::vector<TextMatch>& matches,
                                                         const std::vector<ReplacedText>& texts,
                                                         const std::string& replacement,
                                                         std::uint8_t curBefore)
{
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    // The matches come text by text, in the order of the texts.
    auto match = matches.begin();
    for (const ReplacedText& t : texts) {
        std::vector<std::size_t> at;
        bool sameLength = true;
        // One iterator runs through all matches, so texts must list every field that has matches,
        // in the same order; a field left out would stop it there for all later texts.
        for (; match != matches.end() && match->field == t.field; ++match) {
            at.push_back(match->at);
            // Measured against the first match of all texts, because that length is what
            // MatchesStep is given below.
            sameLength = sameLength && match->length == matches.front().length;
        }
        // Checked only after the loop has passed this text's matches, so that the next text starts
        // at its own. A replacement equal to what it replaced leaves no step.
        if (t.before == fieldText(d, t.field))
            continue;
        // Otherwise, as when a pattern matches stretches of different lengths, the text gets a
        // single change computed from its old and new forms.
        if (sameLength && !at.empty())
            steps.push_back(std::make_unique<MatchesStep>(d, show, t.field, t.before, at, matches.front().length,
                                                          replacement, curBefore));
        else
            steps.push_back(textStep(d, show, t.field, TextChange::between(t.before, fieldText(d, t.field)),
                                     curBefore));
    }
    return steps;
}

std::unique_ptr<QUndoCommand> groupedStep(const QString& name,
                                          std::vector<std::unique_ptr<QUndoCommand>> steps)
{
    // The null steps that numbersStep and textStep give for no change are dropped here; if nothing
    // is left, the group is null too and must not be pushed.
    std::erase(steps, nullptr);
    if (steps.empty())
        return nullptr;
    return std::make_unique<GroupedStep>(name, std::move(steps));
}

}  // namespace veltrin
