// An action's entry as the action list shows it, for the main window's list and the check
// window's findings alike.
#pragma once

#include <string>

#include "document/briefingdocument.h"

namespace veltrin {

// "Dialogue (cut, text)", "Objective (caption, x, y)", "Wait (n seconds)", or "Unknown (kind)"
// for a kind the program does not know; an entry longer than the list can show is cut and ends
// in an ellipsis (0x85). Windows-1252 bytes.
std::string listEntry(const BriefingAction& action);

}  // namespace veltrin
