// The texts the program shows, exactly as the user reads them, and the titles of their boxes: the
// tests compare against these, so that a changed text is changed here once.
#pragma once

#include <string>

namespace veltrin::testing::message {

inline const std::string OpenTitle = "Open";
inline const std::string CompileTitle = "Compile";

inline const std::string OpeningFailed = "Error opening file.";
inline const std::string SavingFailed = "Error saving to file.";
inline const std::string FirstRelease =
    "This file was created with Scrivel v1.0.  It does not contain description and diary data.  "
    "These will be added to the file on save.";
inline const std::string PictureFailed = "The map picture could not be loaded.";

inline const std::string MissionNamePrompt = "Mission Name:";
inline const std::string SinglePlayer = "Single Player?";
inline const std::string BriefingFailed = "Error compiling briefing data.";
inline const std::string NameUnavailable =
    "Name data was unavailable or inaccessable.  Name data will be omitted from the map "
    "description.";
inline const std::string EnvironmentUnavailable =
    "Environment data was unavailable or inaccessable.  Environment data will be omitted from "
    "the map description.";
inline const std::string DescriptionFailed = "Error compiling map description.";
inline const std::string DiaryFailed = "Error compiling diary entries.";

}  // namespace veltrin::testing::message
