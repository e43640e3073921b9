// One field of the briefing, by one name everywhere: a field of an action (which action, and which
// of its fields) or one of the four mission texts. The history, the check, its window and the
// preview all say which field they mean with it.
#pragma once

#include <string>

#include "document/briefingdocument.h"

namespace veltrin {

// The fields of an action; Position is the marker's X and Y together.
enum class ActionField { Flavor, Caption, Text, Slot, Cut, Sound, Color, Timer, Position };
enum class MissionText { Terrain, Description, Victory, Defeat };

struct Field {
    enum class Kind { Action, MissionText };
    Kind kind = Kind::Action;
    int action = 0;                           // index into Actions, for Kind::Action
    ActionField field = ActionField::Flavor;  // for Kind::Action
    MissionText text = MissionText::Terrain;  // for Kind::MissionText

    static constexpr Field of(int action, ActionField field) { return {Kind::Action, action, field, {}}; }
    static constexpr Field of(MissionText text) { return {Kind::MissionText, 0, {}, text}; }
    bool isMissionText() const { return kind == Kind::MissionText; }
    // A caption, text, cut name, sound or mission text: a field that holds a string.
    bool holdsText() const;
    bool operator==(const Field&) const = default;
};

// The string a text field names (the action's Text for a field that holds no string).
std::string& fieldText(BriefingDocument& document, const Field& field);
const std::string& fieldText(const BriefingDocument& document, const Field& field);

}  // namespace veltrin
