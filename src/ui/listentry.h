// An action's entry as the action list shows it, for the main window's list and the check
// window's findings alike.
#pragma once

#include <QString>

#include "document/briefingdocument.h"

namespace veltrin {

// "Dialogue (cut, text)", "Objective (caption, x, y)", "Wait (n seconds)", or "Unknown (kind)"
// for a kind the program does not know; an entry longer than the list can show is cut and ends
// in an ellipsis. Every entry is one line of one height: a line break in a text (CR LF, or a lone
// CR or LF that a project file may hold) shows as a mark instead of starting a second line.
QString listEntry(const BriefingAction& action);

}  // namespace veltrin
