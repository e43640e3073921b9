// The briefing's timeline as text, one line a step, for the command line and build pipelines.
#pragma once

#include <string>

#include "preview/briefingpreview.h"

namespace veltrin {

// A time as M:SS.S (minutes as many digits as they need), rounded to the nearest tenth.
std::string timelineTime(Milliseconds time);

// A length as "S.S s", rounded to the nearest tenth.
std::string secondsText(Milliseconds length);

// A time as M:SS of whole seconds, as the preview's clock shows it.
std::string clockTime(Milliseconds time);

// One line a step, then "total M:SS.S". A step's line reads
//   M:SS.S action N line L COMMAND
// with N counted from 1 as the action list shows them ("action -" when the files were not
// compiled from the open briefing), L the script line ("table line L" for a line of the string
// table) and COMMAND the line as the file holds it, its control characters shown as '?'. A hold
// follows as " holds S.S s" (with what it was measured from, for a WAIT without number), then
// "; problem: ..." and "; note: ..." where there are any. Lines end with LF.
std::string formatTimeline(const BriefingPreview& preview);

}  // namespace veltrin
