// The scene at a step, replayed from the briefing's start, and the player's moves.
#include "preview/player.h"

#include <algorithm>
#include <map>

namespace veltrin {

PreviewScene sceneAt(const BriefingPreview& preview, int index)
{
    PreviewScene scene;
    std::map<int, std::size_t> objectiveAt;  // an objective's number: its place in the list
    const int end = std::min(index + 1, static_cast<int>(preview.steps.size()));
    for (int i = 0; i < end; ++i) {
        const PreviewStep& s = preview.steps[static_cast<std::size_t>(i)];
        switch (s.kind) {
        case StepKind::ShowFace:
            if (s.slot >= 0 && s.slot <= 2)
                scene.faces[static_cast<std::size_t>(s.slot)] = {std::string(s.name), s.face, std::string(s.file)};
            break;
        case StepKind::TalkFace:
            scene.speaker = s.slot;
            break;
        case StepKind::Text:
            scene.text = &s;
            break;
        case StepKind::ShowObjective: {
            // Shown again, an objective keeps its place and takes what it was shown with now.
            const auto [at, added] = objectiveAt.try_emplace(s.number, scene.objectives.size());
            if (added)
                scene.objectives.push_back(&s);
            else
                scene.objectives[at->second] = &s;
            scene.newest = static_cast<int>(at->second);
            break;
        }
        default:
            break;
        }
    }
    return scene;
}

namespace {

// A step of the action, read from the script or, with fromTable, from the string table: the
// table's damaged lines are listed before the script's, at the briefing's start.
bool sameAction(const PreviewStep& s, int action, bool fromTable)
{
    return s.action == action && s.fromTable == fromTable;
}

std::vector<PreviewStep>::const_iterator firstStepOf(const BriefingPreview& preview, int action,
                                                     bool fromTable)
{
    return std::find_if(preview.steps.begin(), preview.steps.end(),
                        [&](const PreviewStep& s) { return sameAction(s, action, fromTable); });
}

}  // namespace

PreviewPlayer::PreviewPlayer(BriefingPreview preview) : preview_(std::move(preview)) { restart(); }

int PreviewPlayer::action() const
{
    return step_ >= 0 ? preview_.steps[static_cast<std::size_t>(step_)].action : -1;
}

bool PreviewPlayer::atEnd() const
{
    return time_ >= preview_.total && step_ >= lastStepAt(preview_.total);
}

int PreviewPlayer::lastStepAt(Milliseconds t) const
{
    // The steps' start times never fall, since no hold is negative.
    const auto after = std::upper_bound(preview_.steps.begin(), preview_.steps.end(), t,
                                        [](Milliseconds at, const PreviewStep& s) { return at < s.start; });
    return static_cast<int>(after - preview_.steps.begin()) - 1;
}

void PreviewPlayer::moveTo(int index, Milliseconds t)
{
    step_ = index;
    time_ = t;
}

void PreviewPlayer::restart() { moveTo(lastStepAt(0), 0); }

bool PreviewPlayer::forward()
{
    int target = lastStepAt(time_);
    Milliseconds t = time_;
    if (target <= step_) {
        const auto next = std::find_if(preview_.steps.begin() + (step_ + 1), preview_.steps.end(),
                                       [&](const PreviewStep& s) { return s.start > time_; });
        if (next == preview_.steps.end())
            return false;
        t = next->start;
        target = lastStepAt(t);
    }
    moveTo(target, t);
    return true;
}

void PreviewPlayer::back()
{
    if (step_ < 0)
        return;
    // A quarter second: the time a user takes to press Left again to go further back.
    constexpr Milliseconds AtTheStart = 250;
    const Milliseconds start = preview_.steps[static_cast<std::size_t>(step_)].start;
    Milliseconds target = start;
    if (time_ <= start + AtTheStart) {
        // The moment before: the start of the last step that began earlier.
        const auto first = std::lower_bound(preview_.steps.begin(), preview_.steps.end(), start,
                                            [](const PreviewStep& s, Milliseconds at) { return s.start < at; });
        target = first == preview_.steps.begin() ? 0 : std::prev(first)->start;
    }
    moveTo(lastStepAt(target), target);
}

bool PreviewPlayer::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(preview_.steps.size()))
        return false;
    moveTo(index, preview_.steps[static_cast<std::size_t>(index)].start);
    return true;
}

bool PreviewPlayer::follow(int action)
{
    if (step_ >= 0 && this->action() == action)
        return false;
    // Its script's lines: a damaged line of its string table stands at the briefing's start.
    auto first = firstStepOf(preview_, action, false);
    if (first == preview_.steps.end())
        first = firstStepOf(preview_, action, true);
    if (first == preview_.steps.end())
        return false;
    int index = static_cast<int>(first - preview_.steps.begin());
    while (index + 1 < static_cast<int>(preview_.steps.size()) &&
           preview_.steps[static_cast<std::size_t>(index + 1)].action == action &&
           preview_.steps[static_cast<std::size_t>(index + 1)].start <= first->start)
        ++index;
    moveTo(index, first->start);
    return true;
}

void PreviewPlayer::advance(Milliseconds elapsed)
{
    time_ = std::min(preview_.total, time_ + std::max<Milliseconds>(0, elapsed));
    step_ = std::max(step_, lastStepAt(time_));
}

void PreviewPlayer::retime(BriefingPreview preview)
{
    const int oldStep = step_;
    int action = -1;
    bool fromTable = false;
    int within = 0;  // the step's place among its action's steps of the same file
    Milliseconds into = 0;
    if (oldStep >= 0) {
        const PreviewStep& s = preview_.steps[static_cast<std::size_t>(oldStep)];
        action = s.action;
        fromTable = s.fromTable;
        into = time_ - s.start;
        for (int i = oldStep - 1;
             i >= 0 && sameAction(preview_.steps[static_cast<std::size_t>(i)], action, fromTable); --i)
            ++within;
    }
    preview_ = std::move(preview);
    const int count = static_cast<int>(preview_.steps.size());
    if (count == 0) {
        moveTo(-1, 0);
        return;
    }
    int index = std::min(oldStep, count - 1);
    if (action >= 0) {
        auto first = firstStepOf(preview_, action, fromTable);
        if (first == preview_.steps.end()) {
            // The damaged table line is mended, or the script's lines are gone: the others.
            fromTable = !fromTable;
            within = 0;
            first = firstStepOf(preview_, action, fromTable);
        }
        if (first != preview_.steps.end()) {
            index = static_cast<int>(first - preview_.steps.begin());
            for (int k = 0; k < within && index + 1 < count &&
                            sameAction(preview_.steps[static_cast<std::size_t>(index + 1)], action, fromTable);
                 ++k)
                ++index;
        }
    }
    if (index < 0) {
        restart();
        return;
    }
    const PreviewStep& s = preview_.steps[static_cast<std::size_t>(index)];
    // As far into the hold as before while the hold lasts that long; the time never passes the
    // start of the next moment, so the step shown is still the one the clock has reached.
    moveTo(index, into > 0 && into < s.hold ? s.start + into : s.start);
}

}  // namespace veltrin
