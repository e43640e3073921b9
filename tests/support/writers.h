// Every writer of the program as a row: how to run it into a folder, the message and title it
// shows when it fails, and the files it makes. The fault tables, the full-disk test and the
// missing-folder test go over these rows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compile/briefingscript.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "projectfile/projectfile.h"
#include "support/messages.h"
#include "support/samples.h"
#include "support/scriptedplatform.h"

namespace veltrin::testing {

using Files = std::vector<std::pair<std::string, std::string>>;

// The mission name the compile writers are run with; their inputs are writeMissionInputs(.., "M").
inline const std::string WriterMission = "M";

struct Writer {
    const char* name;
    // Runs the writer on the document into the folder (no separator at its end); true when it
    // reported no failure.
    std::function<bool(const BriefingDocument&, ScriptedPlatform&, const std::string& folder)> run;
    std::string message;
    std::optional<std::string> title;
    // What it reports before its own message when its inputs cannot be read.
    std::vector<std::string> inputMessages;
    // The files the writer makes in their order, with what each holds when it succeeds with the
    // mission inputs present.
    std::function<Files(const BriefingDocument&)> output;
};

inline const Writer ProjectSave{
    "project save",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return SaveBriefingTo(d, p, folder + "/p.brf");
    },
    message::SavingFailed, std::nullopt, {},
    [](const BriefingDocument& d) { return Files{{"p.brf", projectFileText(d)}}; }};

inline const Writer BriefingWriter{
    "briefing script and string table",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileBRF(d, p, WriterMission, folder + "/");
    },
    message::BriefingFailed, message::CompileTitle, {},
    [](const BriefingDocument& d) {
        const BriefingScript files = buildBriefingScript(d);
        return Files{{"MBriefing.ms2", files.script}, {"MBriefing.loc", files.table}};
    }};

inline const Writer MapDescriptionWriter{
    "map description",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileTEM(d, p, WriterMission, folder + "/");
    },
    message::DescriptionFailed, message::CompileTitle,
    {message::NameUnavailable, message::EnvironmentUnavailable},
    [](const BriefingDocument& d) {
        return Files{{"M.tem", buildMapDescription(MissionTitle, d.TerrainText, MissionDistance,
                                                   d.DescriptionText)}};
    }};

inline const Writer DiaryWriter{
    "diary",
    [](const BriefingDocument& d, ScriptedPlatform& p, const std::string& folder) {
        return CompileDSC(d, p, WriterMission, folder + "/");
    },
    message::DiaryFailed, message::CompileTitle, {},
    [](const BriefingDocument& d) { return Files{{"M.dsc", buildDiary(d.VictoryText, d.DefeatText)}}; }};

inline const Writer* const EveryWriter[] = {&ProjectSave, &BriefingWriter, &MapDescriptionWriter,
                                            &DiaryWriter};

}  // namespace veltrin::testing
