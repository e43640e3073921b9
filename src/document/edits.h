// What the history keeps of an edit of the document, beside the text changes: the numbers of one
// action, the whole content of the document (for New and Open), and an action put back in its place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/briefingdocument.h"

namespace veltrin {

// The numbers of one action; a change of kind, colour, slot, timer or marker keeps only these.
struct ActionNumbers {
    std::uint8_t Flavor = 0;
    std::uint8_t Slot = 0;
    std::uint8_t Color = 0;
    std::int16_t Timer = 0;
    std::uint8_t X = 0;
    std::uint8_t Y = 0;

    static ActionNumbers of(const BriefingAction& a) { return {a.Flavor, a.Slot, a.Color, a.Timer, a.X, a.Y}; }
    void swapWith(BriefingAction& a);
    bool operator==(const ActionNumbers&) const = default;
};

// The document's actions (and, for Open, the mission texts) as they were, so that a step of New or
// Open holds one document: the one that is not shown.
struct DocumentContent {
    std::vector<BriefingAction> actions;
    std::uint8_t curAction = 0;
    std::optional<std::array<std::string, 4>> texts;

    // Moves the document's actions (and the texts when asked) out, leaving its slots cleared.
    static DocumentContent takenFrom(BriefingDocument& document, bool withTexts);
    // Exchanges this content with the document's.
    void swapWith(BriefingDocument& document);
};

// Puts action in at index, the actions from there on one place further; the document has room.
void insertAction(BriefingDocument& document, std::uint8_t index, BriefingAction action);

}  // namespace veltrin
