// The one briefing the editor works on: up to 256 actions in a fixed table, the selection and the
// four mission texts, with the operations that change the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace veltrin {

// Kinds of action (BriefingAction::Flavor) and marker colours (BriefingAction::Color).
enum : std::uint8_t { FlavorDialogue = 0, FlavorObjective = 1, FlavorWait = 2 };
enum : std::uint8_t { ColorGreen = 0, ColorYellow = 1, ColorRed = 2 };

// One action. Texts are Windows-1252 bytes with CR LF line breaks, exactly as the files hold them.
// Every action carries all ten fields; those its kind does not use are kept across a change of kind.
struct BriefingAction {
    std::uint8_t Flavor = FlavorDialogue;
    std::string Caption;
    std::string Text;
    std::uint8_t Slot = 0;
    std::string Cut;
    std::string Sound;
    std::uint8_t Color = ColorGreen;
    std::int16_t Timer = 0;
    std::uint8_t X = 0;
    std::uint8_t Y = 0;

    bool operator==(const BriefingAction&) const = default;
};

// The document. Invariants after every operation: CurAction <= LastAction, and every slot behind
// LastAction holds a cleared (default) action, which AddAction relies on.
class BriefingDocument {
public:
    static constexpr int Capacity = 256;

    std::array<BriefingAction, Capacity> Actions{};
    std::uint8_t LastAction = 0;
    std::uint8_t CurAction = 0;
    std::string TerrainText;
    std::string DescriptionText;
    std::string VictoryText;
    std::string DefeatText;
    // Which command the file chooser serves: "Open", "Save" or "Import"; empty at start.
    std::string FileMode;

    // Back to one blank action, selected; the mission texts stay.
    void NewBriefing();
    // The operations below return false when they are refused (and then change nothing), so that
    // the window rebuilds its list only after a change.
    bool AddAction();
    bool DeleteAction();
    bool BumpUp();
    bool BumpDown();

    bool operator==(const BriefingDocument&) const = default;
    BriefingAction& current() { return Actions[CurAction]; }
    const BriefingAction& current() const { return Actions[CurAction]; }
};

}  // namespace veltrin
