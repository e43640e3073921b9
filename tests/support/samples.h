// Actions and briefings as a project file may bring them, and a mission's two input files as a
// game folder holds them, for the tests of every layer. Needs no Qt.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "document/briefingdocument.h"
#include "support/tempfolder.h"

namespace veltrin::testing {

inline BriefingAction waitAction(std::int16_t seconds)
{
    BriefingAction a;
    a.Flavor = FlavorWait;
    a.Timer = seconds;
    return a;
}

inline BriefingAction objectiveAction(std::string caption, std::uint8_t x, std::uint8_t y,
                                      std::uint8_t color = ColorGreen, std::string text = {})
{
    BriefingAction a;
    a.Flavor = FlavorObjective;
    a.Caption = std::move(caption);
    a.Text = std::move(text);
    a.X = x;
    a.Y = y;
    a.Color = color;
    return a;
}

inline BriefingAction dialogueAction(std::string cut, std::string text, std::uint8_t slot = 0,
                                     std::string sound = {})
{
    BriefingAction a;
    a.Cut = std::move(cut);
    a.Text = std::move(text);
    a.Slot = slot;
    a.Sound = std::move(sound);
    return a;
}

// A briefing of these actions, the first selected, without mission texts.
inline BriefingDocument documentOf(std::initializer_list<BriefingAction> actions)
{
    BriefingDocument d;
    int i = 0;
    for (const BriefingAction& a : actions)
        d.Actions[i++] = a;
    d.LastAction = static_cast<std::uint8_t>(i - 1);
    return d;
}

// Dialogue lines whose texts are the letters of `texts`, one each, the one at `selected` selected:
// a briefing whose order shows at a glance.
inline BriefingDocument withActions(const std::string& texts, int selected)
{
    BriefingDocument d;
    d.LastAction = static_cast<std::uint8_t>(texts.size() - 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        d.Actions[i].Text = std::string(1, texts[i]);
    d.CurAction = static_cast<std::uint8_t>(selected);
    return d;
}

// A dialogue and an objective with one-line mission texts and a two-line description.
inline BriefingDocument twoActionBriefing()
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Move out."),
                                     objectiveAction("Bridge", 120, 64, ColorGreen, "Take the bridge.")});
    d.TerrainText = "River valley";
    d.DescriptionText = "Two roads\r\nmeet.";
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    return d;
}

// Each kind of action, every field the kind shows set, with mission texts of several lines.
inline BriefingDocument threeKindBriefing()
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Move out.", 2, "parker01.wav"),
                                     objectiveAction("Bridge, east", 120, 45, ColorRed, "Hold it."),
                                     waitAction(5)});
    d.TerrainText = "Valley";
    d.DescriptionText = "Two roads\r\nmeet here.";
    d.VictoryText = "Won.\r\n\r\nWell done.";
    d.DefeatText = "Lost.";
    return d;
}

// The map description that the mission inputs below give.
inline const std::string MissionTitle = "Greywater Crossing";
inline const std::string MissionDistance = "2100";

// The mission's name file and environment file (21 counted items, the distance last) in the
// folder missionPath (empty, or ending with '/') below the test's folder.
inline void writeMissionInputs(const TempFolder& folder, const std::string& missionPath,
                               const std::string& name)
{
    folder.write(missionPath + name + "Name.txt", MissionTitle + "\r\n");
    std::string env;
    for (int i = 1; i <= 21; ++i)
        env += std::to_string(i * 100) + "\r\n";
    folder.write(missionPath + name + ".env", env);
}

}  // namespace veltrin::testing
