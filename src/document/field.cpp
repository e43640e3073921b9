// The strings the fields of the briefing name.
#include "document/field.h"

#include <cstddef>

namespace veltrin {

bool Field::holdsText() const
{
    if (kind == Kind::MissionText)
        return true;
    // Position and the number fields give false, although fieldText still returns a string for
    // them.
    return field == ActionField::Caption || field == ActionField::Text || field == ActionField::Cut ||
           field == ActionField::Sound;
}

const std::string& fieldText(const BriefingDocument& d, const Field& field)
{
    if (field.isMissionText()) {
        switch (field.text) {
        case MissionText::Terrain:
            return d.TerrainText;
        case MissionText::Description:
            return d.DescriptionText;
        case MissionText::Victory:
            return d.VictoryText;
        case MissionText::Defeat:
            return d.DefeatText;
        }
    }
    // The action index is not checked against LastAction, so the caller must pass one that lies
    // within the table.
    const BriefingAction& a = d.Actions[static_cast<std::size_t>(field.action)];
    switch (field.field) {
    case ActionField::Caption:
        return a.Caption;
    case ActionField::Cut:
        return a.Cut;
    case ActionField::Sound:
        return a.Sound;
    // Text itself arrives here together with Flavor, Slot, Color, Timer and Position.
    default:
        return a.Text;
    }
}

std::string& fieldText(BriefingDocument& d, const Field& field)
{
    // The cast to const picks the other overload; without it this function would call itself
    // endlessly. Removing const afterwards is sound because d came in as non-const.
    return const_cast<std::string&>(fieldText(static_cast<const BriefingDocument&>(d), field));
}

}  // namespace veltrin
