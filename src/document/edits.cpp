// The numbers of an action, the document's content and an action put back, as the history uses them.
#include "document/edits.h"

#include <cstddef>
#include <utility>

namespace veltrin {

// Trades values instead of copying them, so one object serves both directions: a second call with
// the same action restores what the first replaced. Caption, Text, Cut and Sound stay untouched.
void ActionNumbers::swapWith(BriefingAction& a)
{
    std::swap(Flavor, a.Flavor);
    std::swap(Slot, a.Slot);
    std::swap(Color, a.Color);
    std::swap(Timer, a.Timer);
    std::swap(X, a.X);
    std::swap(Y, a.Y);
}

DocumentContent DocumentContent::takenFrom(BriefingDocument& d, bool withTexts)
{
    // LastAction and CurAction keep their old values here; swapWith sets both afterwards.
    DocumentContent c;
    c.curAction = d.CurAction;
    c.actions.reserve(static_cast<std::size_t>(d.LastAction) + 1);
    for (int i = 0; i <= d.LastAction; ++i) {
        auto& slot = d.Actions[static_cast<std::size_t>(i)];
        c.actions.push_back(std::move(slot));
        // A moved-from string has unspecified content, so the slot is reset explicitly; AddAction
        // relies on cleared slots.
        slot = BriefingAction{};
    }
    if (withTexts) {
        c.texts = std::array<std::string, 4>{std::move(d.TerrainText), std::move(d.DescriptionText),
                                             std::move(d.VictoryText), std::move(d.DefeatText)};
        d.TerrainText.clear();
        d.DescriptionText.clear();
        d.VictoryText.clear();
        d.DefeatText.clear();
    }
    return c;
}

void DocumentContent::swapWith(BriefingDocument& d)
{
    DocumentContent shown = takenFrom(d, texts.has_value());
    // Needs at least one action, as an empty list would wrap to 255; a full 256 gives 255, which
    // just fits.
    d.LastAction = static_cast<std::uint8_t>(actions.size() - 1);
    for (std::size_t i = 0; i < actions.size(); ++i)
        d.Actions[i] = std::move(actions[i]);
    d.CurAction = curAction;
    if (texts) {
        d.TerrainText = std::move((*texts)[0]);
        d.DescriptionText = std::move((*texts)[1]);
        d.VictoryText = std::move((*texts)[2]);
        d.DefeatText = std::move((*texts)[3]);
    }
    *this = std::move(shown);
}

void insertAction(BriefingDocument& d, std::uint8_t index, BriefingAction action)
{
    // With LastAction 2 and index 1, it becomes 3; slots 2 and 1 move to 3 and 2, top first so
    // that none is overwritten. CurAction is left alone.
    ++d.LastAction;
    for (int i = d.LastAction; i > index; --i)
        d.Actions[static_cast<std::size_t>(i)] = std::move(d.Actions[static_cast<std::size_t>(i - 1)]);
    d.Actions[index] = std::move(action);
}

}  // namespace veltrin
