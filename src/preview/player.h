// The preview's player: where a briefing stands (a step and a time), what the briefing shows
// there, and the moves between steps that the preview window's commands and clock make.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "preview/briefingpreview.h"

namespace veltrin {

// Everything the briefing has shown up to a step, as the game would show it there.
struct PreviewScene {
    struct Face {
        std::string cut;   // the cut shown, empty for an empty slot
        int face = 0;
        std::string file;  // its picture, empty when there is none
    };
    std::array<Face, 3> faces;
    int speaker = -1;                            // the slot that speaks, -1 before any TALKFACE
    const PreviewStep* text = nullptr;           // the line of text shown, if any
    std::vector<const PreviewStep*> objectives;  // in the order they first appeared, each as
                                                 // it was shown last
    int newest = -1;  // the objective (index into objectives) that appeared last, -1 for none
};

// The scene at step `index` (none shown before the first step, -1).
PreviewScene sceneAt(const BriefingPreview& preview, int index);

class PreviewPlayer {
public:
    PreviewPlayer() = default;
    explicit PreviewPlayer(BriefingPreview preview);

    const BriefingPreview& preview() const { return preview_; }
    int step() const { return step_; }
    Milliseconds time() const { return time_; }
    // The step's action of the open briefing, -1 when there is no step or it names none.
    int action() const;
    // At the end: the clock at the total and every step of that moment shown.
    bool atEnd() const;
    // The last step that has begun at time t (-1 when there is none).
    int lastStepAt(Milliseconds t) const;

    // Back to the start, the first moment shown whole.
    void restart();
    // The rest of the steps of this moment first, then the next moment's steps together. False
    // when there is nothing left to step to.
    bool forward();
    // Within a hold, to the start of this moment; at its start (or a quarter second into it),
    // to the moment before.
    void back();
    // To that step, at its start. False for a step that does not exist.
    bool choose(int index);
    // To the action's first moment whole (a dialogue's line with its face and text, an
    // objective with its marker), unless the player already stands on one of its steps. True
    // when it moved.
    bool follow(int action);
    // Playing: the clock runs on by `elapsed`, no further than the end, and the steps it reaches
    // are shown.
    void advance(Milliseconds elapsed);
    // The briefing timed anew (an edit): the player stays at the same step of the same action,
    // as far into its hold as it was, else at the same step number.
    void retime(BriefingPreview preview);

    PreviewScene scene() const { return sceneAt(preview_, step_); }

private:
    void moveTo(int index, Milliseconds t);

    BriefingPreview preview_;
    int step_ = -1;
    Milliseconds time_ = 0;
};

}  // namespace veltrin
