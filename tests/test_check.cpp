// The briefing check: small documents and mission folders against the findings they must give,
// each rule at its boundary, the project-file lines of the compiler form, and the sample mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check/briefingcheck.h"
#include "check/checkformats.h"
#include "check/checkreport.h"
#include "platform/filenames.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "preview/briefingpreview.h"
#include "projectfile/projectfile.h"
#include "support/commalocale.h"
#include "support/missionnames.h"
#include "support/samples.h"
#include "support/tempfolder.h"
#include "support/wavbytes.h"

using namespace veltrin;
using veltrin::testing::TempFolder;
using veltrin::testing::scratchVoice;
using veltrin::testing::silentWav;
using veltrin::testing::dialogueAction;
using veltrin::testing::objectiveAction;
using veltrin::testing::waitAction;

namespace {

using F = ActionField;
using M = MissionText;
// Short names for the three severities, which let a whole finding stand on one row of the case
// tables: `E` for an error, `W` for a warning and `N` for a note.
constexpr auto E = Severity::Error;
constexpr auto W = Severity::Warning;
constexpr auto N = Severity::Note;

// One finding in a form that serves both sides of a comparison. A table row writes into `says`
// just the part of the sentence it insists on, while `found` fills it with the whole sentence the
// check gave. The two can therefore differ in `says` and still mean the same finding.
struct Expected {
    std::string rule;
    Severity severity;
    Where where;
    std::string says = {};  // a part of the sentence that must be there
    // `says` is left out on purpose: a row holds a fragment or nothing there, so comparing it with
    // a full sentence would fail even where the finding is right. A test that cares about the
    // wording has to look for it with `find`.
    bool operator==(const Expected& o) const
    {
        return rule == o.rule && severity == o.severity && where == o.where;
    }
};

// Turns a finding into one short line such as "wait-not-positive/...@action 1 field ...", so that
// lists can be compared as text and a failure prints readable lines. The sentence is left out, as
// in the comparison above. The test for an absent `field` has to come first, because the branches
// after it read through `field`.
std::string describe(const Expected& e)
{
    std::ostringstream out;
    out << e.rule << "/" << severityName(e.severity) << "@";
    if (!e.where.field)
        out << "mission";
    else if (e.where.field->isMissionText())
        out << "text " << static_cast<int>(e.where.field->text);
    else
        out << "action " << e.where.field->action << " field " << static_cast<int>(e.where.field->field);
    return out.str();
}

// Two overloads let a row write `at(1, F::Slot)` for an action's field and `at(M::Terrain)` for a
// mission text. The action number is the index into `Actions`, counted from 0, whereas the
// sentences of findings count actions from 1.
Where at(int action, ActionField field) { return Where::at(action, field); }
Where at(MissionText text) { return Where::at(text); }
// The place of a finding that belongs to the mission as a whole, such as its name, its folder or
// the two files in it. It has no field, and `describe` prints it as "mission".
const Where Mis = Where::mission();

// A briefing with nothing to find: one dialogue with a known face, four written mission texts.
BriefingDocument cleanDocument()
{
    // A new document already has its first action, so `Actions[0]` can be filled at once; tests
    // that need more call `AddAction` before they touch `Actions[1]`. Many rows rely on this base
    // having no findings: a rule that objected to any of these values would add its finding to
    // nearly all of them.
    BriefingDocument d;
    d.Actions[0] = dialogueAction("PARKER_1.CUT", "Move out.", 1);
    d.TerrainText = "River valley";
    d.DescriptionText = "A bridge over the river.";
    d.VictoryText = "The bridge is ours.";
    d.DefeatText = "The bridge is lost.";
    return d;
}

// The shared sample actions, with the texts that leave nothing to find unless a case says otherwise.
BriefingAction dialogue(std::string cut, std::string text = "Copy.", std::string sound = "")
{
    // The face number passed on is 0 whatever the cut name is. The sound is empty by default, so
    // the rules about recordings have nothing to measure unless a row names a file.
    return dialogueAction(std::move(cut), std::move(text), 0, std::move(sound));
}

// The position comes first here, whereas `objectiveAction` takes the caption first. Two objectives
// fewer than 16 pixels apart draw a "markers-overlap" note and one at 0, 0 draws
// "objective-at-origin", so a row about something else should place its objectives well apart and
// away from the corner.
BriefingAction objective(std::uint8_t x, std::uint8_t y, std::string caption = "Take it",
                         std::string text = "Take the bridge.", std::uint8_t color = ColorGreen)
{
    return objectiveAction(std::move(caption), x, y, color, std::move(text));
}

// Counted environment items "1" to "count", with a comment and an empty line that do not count.
std::string environment(int count)
{
    // Items are parted by commas, and after each third one by a line end instead, so the count has
    // to run across lines. For a count of 4 the items come out as "1,2,3", then "4," on the next
    // line. The comma left at the end must not count as one more item: the row with 20 relies on
    // that, since 20 ends in "19,20,".
    std::string file = "// the environment\r\n\r\n";
    for (int i = 1; i <= count; ++i)
        file += std::to_string(i) + (i % 3 == 0 ? "\r\n" : ",");
    return file + "\r\n";
}

// What a case wants to find on the disk. The defaults describe a complete single-player mission,
// so `MissionSetup{}` gives no findings and a row names just what differs. The rows use designated
// initializers, which must follow the order of declaration; moving a member here stops them from
// compiling.
struct MissionSetup {
    std::string name = "Bridge";
    bool singlePlayer = true;
    bool makeFolder = true;
    // The name the folder and its name and environment files have on the disk; empty: `name`.
    std::string stored = {};
    // Files of the mission folder, by name; the name and environment files are there unless named
    // here with no value.
    std::vector<std::pair<std::string, std::optional<std::string>>> files = {};
};

// One row of the big table. `change` edits a clean document and `expected` lists all findings that
// must come, in their order. Without a `mission` the check gets no folder to look at, so a sound
// named in such a row is not searched for.
struct Case {
    const char* what;
    std::function<void(BriefingDocument&)> change;
    std::vector<Expected> expected;
    std::optional<MissionSetup> mission = std::nullopt;
};

// Keeps the order in which the check gave its findings, because the comparison in the table test
// depends on it.
std::vector<Expected> found(const CheckResult& r)
{
    std::vector<Expected> out;
    for (const Finding& f : r.findings)
        out.push_back({f.rule, f.severity, f.where, f.text});
    return out;
}

}  // namespace

TEST(BriefingCheck, EachRuleAtItsBoundary)
{
    // A row must list its findings in the order the check gives them, and that order does not go
    // by severity: a cut name with a line break gives the "unknown-face" warning before the
    // "line-break-in-script" error. It also varies within an action. Line breaks in an objective
    // are told for the text before the caption, while missing parts are told for the caption
    // first.
    const Case cases[] = {
        {"a clean briefing", [](BriefingDocument&) {}, {}},

        // Errors.
        {"dialogue text with CR LF", [](auto& d) { d.Actions[0].Text = "Move\r\nout."; },
         {{"line-break-in-string", E, at(0, F::Text)}}},
        {"dialogue text with a lone LF", [](auto& d) { d.Actions[0].Text = "Move\nout."; },
         {{"line-break-in-string", E, at(0, F::Text)}}},
        {"objective caption and text with line breaks",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "Take\rit", "Go\r\n"); },
         {{"line-break-in-string", E, at(1, F::Text)}, {"line-break-in-string", E, at(1, F::Caption)}}},
        {"a cut name and a sound with line breaks",
         [](auto& d) { d.Actions[0].Cut = "PARKER_1.CUT\r\n"; d.Actions[0].Sound = "a\nb.wav"; },
         {{"unknown-face", W, at(0, F::Cut)}, {"line-break-in-script", E, at(0, F::Cut)},
          {"line-break-in-script", E, at(0, F::Sound)}}},
        {"kind 3 is left out", [](auto& d) { d.Actions[0].Flavor = 3; },
         {{"unknown-kind", E, at(0, F::Flavor), "kind is 3"}}},
        {"colour 3 has no OBJECTIVE line",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "Take it", "Go.", 3); },
         {{"unknown-colour", E, at(1, F::Color)}}},
        {"red is still a colour",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "Take it", "Go.", ColorRed); },
         {}},
        {"a diary marker line in the victory text",
         [](auto& d) { d.VictoryText = "Won.\r\n[FAILURE]\r\nReally."; },
         {{"diary-marker-in-text", E, at(M::Victory), "[FAILURE]"}}},
        {"a diary marker with blanks and in small letters",
         [](auto& d) { d.DefeatText = "Lost.\r\n  [success] "; },
         {{"diary-marker-in-text", E, at(M::Defeat), "[SUCCESS]"}}},
        {"a marker inside a line does not split",
         [](auto& d) { d.DefeatText = "See [FAILURE] here.\r\n[SUCCESS]!"; }, {}},

        // Faces.
        {"a cut name in any letter case is known", [](auto& d) { d.Actions[0].Cut = "cole_1.cut"; }, {}},
        {"an unknown face before any known one gets 0",
         [](auto& d) { d.Actions[0].Cut = "ANNIE1.cut"; },
         {{"unknown-face", W, at(0, F::Cut), "face 0, as no dialogue"}}},
        {"an unknown face carries the face before it",
         [](auto& d) { d.AddAction(); d.AddAction(); d.Actions[1] = waitAction(2);
                       // The wait in between shows that an action without a face does not reset
                       // the one carried on. Action 0 has the cut name PARKER_1.CUT with face 1,
                       // so the unknown name in action 2 is said to get face 1, not 0.
                       d.Actions[2] = dialogue("ANNIE1.cut"); },
         {{"unknown-face", W, at(2, F::Cut), "face 1, that of the last dialogue"}}},
        {"a name that matches only without its blanks",
         [](auto& d) { d.Actions[0].Cut = " PARKER_1.CUT "; },
         {{"unknown-face", W, at(0, F::Cut), "\"PARKER_1.CUT\" without its blanks"}}},
        {"a name that matches only without its folder",
         [](auto& d) { d.Actions[0].Cut = "faces\\thomas_1.cut"; },
         {{"unknown-face", W, at(0, F::Cut), "\"THOMAS_1.CUT\" without its folder"}}},
        {"a name that matches without folder and blanks",
         [](auto& d) { d.Actions[0].Cut = "faces/ FROST_1.CUT"; },
         {{"unknown-face", W, at(0, F::Cut), "without its folder and blanks"}}},
        {"a name that matches in no way",
         [](auto& d) { d.Actions[0].Cut = "faces/ANNIE.CUT"; },
         {{"unknown-face", W, at(0, F::Cut), "use one of the cut names"}}},

        // Missing parts of actions.
        {"a dialogue without cut and text",
         [](auto& d) { d.Actions[0].Cut = " "; d.Actions[0].Text = ""; },
         {{"dialogue-without-text", W, at(0, F::Text)}, {"dialogue-without-cut", W, at(0, F::Cut)}}},
        {"an objective without caption and text",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "", " "); },
         {{"objective-without-caption", W, at(1, F::Caption)},
          {"objective-without-text", W, at(1, F::Text)}}},
        {"a sound of blanks only", [](auto& d) { d.Actions[0].Sound = "  "; },
         {{"blank-sound", W, at(0, F::Sound)}}},
        {"a tab in a dialogue text", [](auto& d) { d.Actions[0].Text = "Move\tout."; },
         {{"control-character", W, at(0, F::Text)}}},
        {"a control character in a caption",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "Take\x01it"); },
         {{"control-character", W, at(1, F::Caption)}}},
        {"slot 2 is a slot, slot 3 is not",
         [](auto& d) { d.Actions[0].Slot = 2; d.AddAction(); d.Actions[1] = dialogue("COLE_1.CUT");
                       // Both sides of the limit stand in one row, so it fails if slot 2 is
                       // refused as well as if slot 3 is let through.
                       d.Actions[1].Slot = 3; },
         {{"slot-out-of-range", W, at(1, F::Slot)}}},
        {"waits of 0 and less, and of 1",
         [](auto& d) { d.AddAction(); d.AddAction(); d.AddAction();
                       d.Actions[1] = waitAction(0); d.Actions[2] = waitAction(-5); d.Actions[3] = waitAction(1); },
         {{"wait-not-positive", W, at(1, F::Timer)}, {"wait-not-positive", W, at(2, F::Timer)}}},

        // Markers.
        {"markers 15 pixels apart overlap",
         [](auto& d) { d.AddAction(); d.AddAction();
                       // The finding is placed on the later of the two objectives and names the
                       // earlier one. That one has index 1 and is called "(action 2)" in the
                       // sentence, because sentences count from 1.
                       d.Actions[1] = objective(100, 100); d.Actions[2] = objective(115, 100); },
         {{"markers-overlap", N, at(2, F::Position), "(action 2)"}}},
        {"markers 16 pixels apart do not",
         [](auto& d) { d.AddAction(); d.AddAction();
                       // This pair is 16 pixels apart in y, the pair of the row above 15 apart in
                       // x, so the two rows together use both directions.
                       d.Actions[1] = objective(100, 100); d.Actions[2] = objective(100, 116); },
         {}},
        {"a caption named in a sentence stays on one line and is cut short",
         [](auto& d) { d.AddAction(); d.AddAction();
                       d.Actions[1] = objective(100, 100, "Secure\r\nthe bridge");
                       // All three objectives lie within 2 pixels of each other, yet two notes are
                       // expected and not three: a marker is told once, not once for each marker
                       // it covers. The last one names action 3, the nearest before it, although
                       // it covers action 2 as well. Of the 50 letters in that caption the
                       // sentence keeps 40 and then puts three dots.
                       d.Actions[2] = objective(101, 101, std::string(50, 'x')); d.AddAction();
                       d.Actions[3] = objective(102, 102); },
         {{"line-break-in-string", E, at(1, F::Caption)},
          {"markers-overlap", N, at(2, F::Position), "\"Secure\\r\\nthe bridge\" (action 2)"},
          {"markers-overlap", N, at(3, F::Position), std::string(40, 'x') + "...\" (action 3)"}}},
        {"an objective still at 0, 0",
         [](auto& d) { d.AddAction(); d.AddAction();
                       // Both objectives lie on the same spot, but no "markers-overlap" is
                       // expected. Objectives still at the corner count as not yet placed, and a
                       // second note about the same thing would make this row fail.
                       d.Actions[1] = objective(0, 0); d.Actions[2] = objective(0, 0); },
         {{"objective-at-origin", N, at(1, F::Position)}, {"objective-at-origin", N, at(2, F::Position)}}},

        // Mission texts.
        {"empty description, victory and defeat",
         [](auto& d) { d.TerrainText = ""; d.DescriptionText = "\r\n"; d.VictoryText = "";
                       // The terrain text is emptied too and must give no finding; just the other
                       // three texts are asked for. A text of blanks or of a lone line end counts
                       // as empty in the same way as one without characters.
                       d.DefeatText = " "; },
         {{"empty-mission-text", N, at(M::Description)}, {"empty-mission-text", N, at(M::Victory)},
          {"empty-mission-text", N, at(M::Defeat)}}},
        {"the first-release defaults",
         [](auto& d) { d.TerrainText = "Terrain Description"; d.DescriptionText = "Map Description"; },
         {{"first-release-default", N, at(M::Terrain)}, {"first-release-default", N, at(M::Description)}}},

        // With a mission.
        {"a complete mission folder", [](auto&) {}, {}, MissionSetup{}},
        {"a multiplayer mission folder", [](auto&) {}, {}, MissionSetup{.singlePlayer = false}},
        {"no mission folder", [](auto& d) { d.Actions[0].Sound = "gone.wav"; },
         {{"mission-folder-missing", E, Mis}}, MissionSetup{.makeFolder = false}},
        {"no name file and no environment file", [](auto&) {},
         {{"name-file-unreadable", W, Mis}, {"environment-file-unreadable", W, Mis}},
         MissionSetup{.files = {{"BridgeName.txt", std::nullopt}, {"Bridge.env", std::nullopt}}}},
        {"an empty name file", [](auto&) {}, {{"name-file-unreadable", W, Mis}},
         MissionSetup{.files = {{"BridgeName.txt", ""}}}},
        {"20 counted environment items", [](auto&) {},
         {{"environment-too-short", W, Mis, "holds 20 counted items"}},
         MissionSetup{.files = {{"Bridge.env", environment(20)}}}},
        {"21 counted environment items", [](auto&) {}, {},
         MissionSetup{.files = {{"Bridge.env", environment(21)}}}},
        // A name the compile commands refuse is an error, and its folder is not looked at.
        {"a mission name with a colon", [](auto&) {},
         {{"mission-name-character", E, Mis, "holds the character :"}},
         MissionSetup{.name = "Bridge:2", .makeFolder = false}},
        {"a mission name with a blank at its end", [](auto&) {},
         {{"mission-name-character", E, Mis, "ends with a blank, which Windows drops"}},
         MissionSetup{.name = "Bridge ", .makeFolder = false}},
        {"a mission name with a dot at its end", [](auto&) {},
         {{"mission-name-character", E, Mis, "\"Bridge.\" ends with a dot"}},
         MissionSetup{.name = "Bridge.", .makeFolder = false}},
        {"a device name for a mission", [](auto&) {},
         {{"mission-name-character", E, Mis, "is the device name NUL with an extension"}},
         MissionSetup{.name = "nul.txt", .makeFolder = false}},
#ifndef _WIN32
        // The window's names on Linux are UTF-8; Windows gets no such name from the code page.
        {"a mission name outside the code page", [](auto&) {},
         {{"mission-name-character", E, Mis, "\"" + veltrin::testing::Lodz + "\" holds \xC5\x81 (U+0141)"}},
         MissionSetup{.name = veltrin::testing::Lodz, .makeFolder = false}},
#endif
        {"a terrain text with a line break", [](auto& d) { d.TerrainText = "River\r\nvalley"; },
         {{"line-break-in-terrain", E, at(M::Terrain)}}},
        {"a name file whose first line is empty", [](auto&) {},
         {{"name-file-empty-name", W, Mis}}, MissionSetup{.files = {{"BridgeName.txt", "\r\nThe Bridge\r\n"}}}},
        {"a name without quotes cut at a comma", [](auto&) {},
         {{"name-file-cut-at-comma", W, Mis, "only \"The Bridge\""}},
         MissionSetup{.files = {{"BridgeName.txt", "The Bridge, Part 2\r\n"}}}},
        {"a name with a comma between quotes", [](auto&) {}, {},
         MissionSetup{.files = {{"BridgeName.txt", "\"The Bridge, Part 2\"\r\n"}}}},
        {"a name ending in a comma loses nothing", [](auto&) {}, {},
         MissionSetup{.files = {{"BridgeName.txt", "The Bridge, \r\nmore"}}}},
        {"a text in UTF-8", [](auto& d) { d.Actions[0].Text = "Caf\xC3\xA9 \xC3\x81"; },
         {{"text-in-utf8", W, at(0, F::Text), "reads \"Caf\xE9 \xC1\""}}},
        {"a victory text in UTF-8", [](auto& d) { d.VictoryText = "\xC3\xA9t\xC3\xA9"; },
         {{"text-in-utf8", W, at(M::Victory), "shows as \"\xC3\xA9t\xC3\xA9\""}}},
        {"Windows-1252 letters are no UTF-8", [](auto& d) { d.Actions[0].Text = "Caf\xE9 \xC3 \x80"; },
         {}},
        {"an objective caption with an unassigned byte",
         [](auto& d) { d.AddAction(); d.Actions[1] = objective(80, 80, "Take\x9Dit"); },
         {{"unassigned-byte", W, at(1, F::Caption), "0x9D"}}},
        {"a mission name of one dot", [](auto&) {}, {{"mission-name-dots", E, Mis, "the missions folder itself"}},
         MissionSetup{.name = ".", .makeFolder = false}},
        {"a mission name of two dots", [](auto&) {}, {{"mission-name-dots", E, Mis, "holds the missions folder"}},
         MissionSetup{.name = "..", .makeFolder = false}},
        {"a sound in a sub-folder named with the other slash and in another letter case",
         [](auto& d) { d.Actions[0].Sound = "Sounds\\V1.WAV"; d.AddAction();
                       // The first sound differs from the stored sounds/v1.wav in slash and letter
                       // case and must still be found. The second is truly missing, and as the one
                       // other line has its sound, this is a warning and not a note.
                       d.Actions[1] = dialogue("COLE_1.CUT", "Out.", "sounds/v2.wav"); },
         {{"sound-not-in-folder", W, at(1, F::Sound)}},
         MissionSetup{.files = {{"sounds/v1.wav", silentWav(1.0)}}}},
        {"a mission name with a blank at its start is kept with a warning", [](auto&) {},
         {{"mission-name-character", W, Mis, "begins with a blank"}},
         MissionSetup{.name = " Bridge"}},
        // Windows finds the folder and both files in any letter case, and so does the check.
        {"the mission folder and its files in another letter case", [](auto&) {}, {},
         MissionSetup{.name = "AFAC", .stored = "afac"}},
        {"a multiplayer mission folder in another letter case", [](auto&) {}, {},
         MissionSetup{.name = "afac", .singlePlayer = false, .stored = "Afac"}},
        // A folder outside ASCII is named once in each finding's own encoding: UTF-8 in the
        // mission's findings, Windows-1252 in an action's, beside the document's texts.
        {"a mission folder outside ASCII that is missing", [](auto&) {},
         {{"mission-folder-missing", E, Mis, veltrin::testing::Cafe}},
         MissionSetup{.name = fileNameOfUtf8(veltrin::testing::Cafe), .makeFolder = false}},
        {"a sound missing from a mission folder outside ASCII",
         [](auto& d) { d.Actions[0].Sound = "gone\xE9.wav"; },
         {{"sound-not-in-folder", N, at(0, F::Sound),
           std::string("missions") + PathSeparator + "Caf\xE9" + PathSeparator + " or correct"}},
         MissionSetup{.name = fileNameOfUtf8(veltrin::testing::Cafe)}},
        // Every other line has its sound, so the missing one is forgotten: a warning.
        {"sounds in the folder in another letter case, and one that is not there",
         [](auto& d) { d.Actions[0].Sound = "RADIO1.WAV"; d.AddAction();
                       d.Actions[1] = dialogue("COLE_1.CUT", "Out.", "radio2.wav"); },
         {{"sound-not-in-folder", W, at(1, F::Sound)}},
         MissionSetup{.files = {{"radio1.wav", silentWav(1.0)}}}},
        {"two sounds missing of three stay notes",
         [](auto& d) { d.Actions[0].Sound = "radio1.wav"; d.AddAction(); d.AddAction();
                       d.Actions[1] = dialogue("COLE_1.CUT", "Out.", "radio2.wav");
                       // Here one of three dialogues has its sound, so two are missing and both
                       // stay notes. Compare the row before it, where a single gap becomes a
                       // warning.
                       d.Actions[2] = dialogue("COLE_1.CUT", "Over.", "radio3.wav"); },
         {{"sound-not-in-folder", N, at(1, F::Sound)}, {"sound-not-in-folder", N, at(2, F::Sound)}},
         MissionSetup{.files = {{"radio1.wav", silentWav(1.0)}}}},
        {"a missing sound beside a line without one stays a note",
         [](auto& d) { d.Actions[0].Sound = "radio1.wav"; d.AddAction();
                       d.Actions[1] = dialogue("COLE_1.CUT", "Out."); },
         {{"sound-not-in-folder", N, at(0, F::Sound)}}, MissionSetup{}},

        // The recordings: "Move out." reads in 2 s, so 0.8 s to 5 s fit.
        {"a scratch voice", [](auto& d) { d.Actions[0].Sound = "v.wav"; },
         // A tenth of a second is too short to read "Move out." (0.6 s) in, too.
         {{"scratch-voice", W, at(0, F::Sound), "record the line"},
          {"reading-time-over-sound", N, at(0, F::Text), "leaves the screen before it can be read"}},
         MissionSetup{.files = {{"v.wav", scratchVoice(0.1)}}}},
        {"recordings at 40 % and 250 % of the reading time fit",
         [](auto& d) { d.Actions[0].Sound = "a.wav"; d.AddAction();
                       // Both ends of the range are part of it: 40 % of 2 s is 0.8 s and 250 % is
                       // 5.0 s, and recordings of exactly these lengths give no finding.
                       d.Actions[1] = dialogue("COLE_1.CUT", "Move out.", "b.wav"); },
         {}, MissionSetup{.files = {{"a.wav", silentWav(0.8)}, {"b.wav", silentWav(5.0)}}}},
        {"recordings just under 40 % and just over 250 %",
         [](auto& d) { d.Actions[0].Sound = "a.wav"; d.AddAction();
                       // The first recording lasts 0.79 s, but the sentence rounds to tenths and
                       // says 0.8 s, the same figure as the limit. The check therefore has to
                       // compare the measured length and not the rounded one.
                       d.Actions[1] = dialogue("COLE_1.CUT", "Move out.", "b.wav"); },
         {{"sound-length", N, at(0, F::Sound), "lasts 0.8 s, much shorter"},
          {"sound-length", N, at(1, F::Sound), "lasts 5.1 s, much longer"}},
         MissionSetup{.files = {{"a.wav", silentWav(0.79)}, {"b.wav", silentWav(5.1)}}}},
        {"files the game may not play",
         [](auto& d) { d.Actions[0].Sound = "float.wav"; d.AddAction(); d.AddAction(); d.AddAction();
                       d.Actions[1] = dialogue("COLE_1.CUT", "Out.", "mp3.wav");
                       d.Actions[2] = dialogue("COLE_1.CUT", "Out.", "ext.wav");
                       // Four files, three findings. A header with format 3 is refused as not
                       // plain PCM, and a file that begins with "ID3" is no RIFF file at all. The
                       // extensible header, format 0xFFFE, is judged by the format given within
                       // it: ext.wav passes with 1, extfloat.wav is refused with 3.
                       d.Actions[3] = dialogue("COLE_1.CUT", "Out.", "extfloat.wav"); },
         {{"sound-format", W, at(0, F::Sound), "not plain PCM"},
          {"sound-format", W, at(1, F::Sound), "is not a RIFF WAVE"},
          {"sound-format", W, at(3, F::Sound), "not plain PCM"}},
         MissionSetup{.files = {{"float.wav", silentWav(1.0, 3, 8000, 1, 32)},
                                {"mp3.wav", "ID3\x03\x00\x00\x00\x00\x00\x00"},
                                {"ext.wav", silentWav(1.0, 0xFFFE, 8000, 2, 16, 1)},
                                {"extfloat.wav", silentWav(1.0, 0xFFFE, 8000, 1, 32, 3)}}}},
    };

    for (const Case& c : cases) {
        // A new document for each case, so that no row sees what an earlier one changed and rows
        // can be added or moved freely.
        BriefingDocument d = cleanDocument();
        c.change(d);
        std::optional<Mission> mission;
        // Declared outside the `if` because the mission holds a path into this folder, and the
        // folder has to last until the check has run.
        TempFolder game;
        if (c.mission) {
            const MissionSetup& m = *c.mission;
            mission = Mission{m.name, m.singlePlayer, game.str()};
            // The mission keeps the name the user gave, while folder and files get the stored one.
            // A row that sets `stored` therefore makes the two differ on the disk, as with "AFAC"
            // asked for and "afac" stored.
            const std::string stored = m.stored.empty() ? m.name : m.stored;
            const std::string below = (m.singlePlayer ? "missions/" : "multiplayer/missions/") + stored + "/";
            // With `makeFolder` off nothing is written, and a row's `files` would be ignored. Rows
            // whose mission name is refused use this, since such a name may not be possible as a
            // folder.
            if (m.makeFolder) {
                // The folder is made by itself and not left to the writing of its files. The row
                // that takes away both the name file and the environment file would otherwise have
                // no folder and would get "mission-folder-missing" instead of its two warnings.
                std::filesystem::create_directories(veltrin::testing::nativePath(game.file(below)));
                // The two files a mission needs. 21 items is the smallest count that passes, so
                // this default sits right at the limit: if the rule asked for one more, each row
                // with a default folder would report it.
                std::vector<std::pair<std::string, std::optional<std::string>>> files = {
                    {stored + "Name.txt", "\"The Bridge\"\r\n"}, {stored + ".env", environment(21)}};
                // A row's file replaces the default of the same name. Names are compared exactly,
                // so a row has to spell them as stored, like "BridgeName.txt"; any other spelling
                // would put a second file beside the default one.
                for (const auto& [name, bytes] : m.files) {
                    std::erase_if(files, [&](const auto& f) { return f.first == name; });
                    files.push_back({name, bytes});
                }
                // A file without a value is not written at all, while one with an empty value is
                // written with no bytes. The rows for a missing and for an empty name file depend
                // on this difference.
                for (const auto& [name, bytes] : files)
                    if (bytes)
                        game.write(below + name, *bytes);
            }
        }
        const std::vector<Expected> got = found(checkBriefing(d, mission));
        // Both lists are joined into text, one finding to a line, and compared as a whole. A
        // missing finding, a surplus one and a changed order then all show in a single failure,
        // and `c.what` tells which row it was.
        std::string gotText, wantText;
        for (const Expected& e : got)
            gotText += describe(e) + "\n";
        for (const Expected& e : c.expected)
            wantText += describe(e) + "\n";
        EXPECT_EQ(gotText, wantText) << c.what;
        // Two rules that hold for whatever the table produces: a sentence has no raw line break,
        // even where it quotes a text with one, and its rule is known to `ruleInfo`. A new rule
        // that is not entered there fails here as soon as a row triggers it.
        for (const Expected& e : got) {
            EXPECT_EQ(e.says.find_first_of("\r\n"), std::string::npos) << c.what << ": " << e.says;
            EXPECT_NE(ruleInfo(e.rule), nullptr) << e.rule << " is missing from checkRules()";
        }
        // The loop stops at the shorter list, because a difference in length has already been
        // reported by the comparison above and must not lead to an index past the end. A row that
        // leaves `says` empty passes here, since an empty string is found in any text.
        for (std::size_t i = 0; i < c.expected.size() && i < got.size(); ++i)
            EXPECT_NE(got[i].says.find(c.expected[i].says), std::string::npos)
                << c.what << ": " << got[i].says;
    }
}

TEST(BriefingCheck, EveryByteWindows1252LeavesUnassignedIsTold)
{
    // Standing alone, each of these bytes is also no valid UTF-8, being a continuation byte with
    // no lead byte before it. "text-in-utf8" thus has no part in this and one finding is all that
    // may come.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        BriefingDocument d = cleanDocument();
        d.DefeatText = std::string("Lost") + byte;
        const std::vector<Expected> got = found(checkBriefing(d));
        // The size is asserted because `got[0]` is read next. The byte goes through `unsigned
        // char` before it is printed; where `char` is signed, 0x81 would otherwise show as -127
        // instead of 129.
        ASSERT_EQ(got.size(), 1u) << int(static_cast<unsigned char>(byte));
        EXPECT_EQ(got[0], (Expected{"unassigned-byte", W, at(M::Defeat)}));
    }
}

// The first line at which the project file reads other than a save of what was loaded writes it.
TEST(BriefingCheck, AProjectFileThatReadsOtherThanItIsWrittenIsAnErrorWhereItStartsToDiffer)
{
    const std::string action = "0,\"\",\"Move out.\",1,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n";
    const std::string texts = "\"River valley\"\r\n\"A bridge over the river.\"\r\n"
                              "\"The bridge is ours.\"\r\n\"The bridge is lost.\"\r\n";
    const std::string clean = "0\r\n" + action + texts;
    // Ties the text written out by hand to what a save really gives. If the file format changes,
    // the test stops here and does not go on to fail in each row for the same reason.
    ASSERT_EQ(projectFileText(cleanDocument()), clean);
    std::string lf = clean;
    std::erase(lf, '\r');
    const struct {
        const char* what;
        std::string bytes;
        int line;  // 0: none
        std::string says = {};
    } cases[] = {
        {"as written", clean, 0},
        {"with LF line ends", lf, 0},
        {"without the last line end", clean.substr(0, clean.size() - 2), 0},
        {"with an empty line and blanks after the last text", clean + "\r\n  \r\n", 0},
        {"with blanks at a line's end", "0 \r\n" + action + texts, 0},
        {"as the first release wrote it", "0\r\n" + action, 0},
        {"as the first release wrote it, with an empty line after", "0\r\n" + action + "\r\n", 0},
        {"a straight quote inside a text",
         "0\r\n0,\"\",\"Say \"hi\" now.\",1,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n" + texts, 2,
         "holds \"0,\"\",\"Say \"hi\" now.\",1,"},
        {"surplus action lines after a merge", "0\r\n" + action + action + texts, 3},
        {"a mission text without its closing quote",
         "0\r\n" + action + "\"River valley\"\r\n\"A bridge\r\n\"Ours.\"\r\n\"Lost.\r\n", 3},
        {"a line after the last mission text", clean + "\"more\"\r\n", 7, "after the last mission text"},
        {"a number spelt otherwise", "0\r\n0,\"\",\"Move out.\",1.0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n" + texts, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = parseProjectFile(c.bytes);
        // The files that read otherwise must still load. Parsing does not refuse them, so it is
        // left to the check to tell the user.
        ASSERT_TRUE(parsed);
        // The file's own bytes go in beside the document read from them, which gives the check
        // both sides to compare. The calls in the other tests pass no bytes and so cannot give
        // this finding.
        const CheckResult r = checkBriefing(parsed->document, std::nullopt, c.bytes);
        // Just this one rule is picked out, as some rows rightly have other findings: a file
        // without mission texts, for one, is read with empty ones.
        std::vector<Finding> differs;
        for (const Finding& f : r.findings)
            if (f.rule == "file-reads-otherwise")
                differs.push_back(f);
        if (c.line == 0) {
            // `differs.front()` would be undefined on an empty list, but the message after the
            // macro is evaluated only when the expectation fails, and then the list has an
            // element.
            EXPECT_TRUE(differs.empty()) << differs.front().text;
            continue;
        }
        // Exactly one finding, although in several rows many lines after the first also differ. It
        // marks the start of the difference and does not list the rest.
        ASSERT_EQ(differs.size(), 1u);
        EXPECT_EQ(differs[0].severity, E);
        EXPECT_EQ(differs[0].where, Where::fileLine(c.line));
        // The place already carries a line of the file, and asking `ProjectFileLines` for it must
        // give that same number back, not one worked out from the document's actions and texts.
        EXPECT_EQ(ProjectFileLines(parsed->document).line(differs[0].where), c.line);
        EXPECT_NE(differs[0].text.find(c.says), std::string::npos) << differs[0].text;
        EXPECT_EQ(r.findings.front(), differs[0]) << "the file's own finding comes first";
    }
}

// The window checks in the user's locale; the seconds in the findings are the same in every one.
TEST(BriefingCheck, TheSecondsOfAFindingHaveADecimalPointInEveryLocale)
{
    BriefingDocument d = cleanDocument();
    // The recording will last 0.5 s against 2 s of reading time, below the 0.8 s that still fit.
    // That brings up a sentence with a fraction in it, which this test needs.
    d.Actions[0].Sound = "a.wav";
    TempFolder game;
    game.write("missions/Bridge/BridgeName.txt", "\"The Bridge\"\r\n");
    game.write("missions/Bridge/Bridge.env", environment(21));
    game.write("missions/Bridge/a.wav", silentWav(0.5));
    // Each call runs the whole check again, so the numbers are formatted under the locale in force
    // at that moment. Keeping the findings of one run and comparing them later would test nothing.
    const auto texts = [&] {
        std::string all;
        for (const Finding& f : checkBriefing(d, Mission{"Bridge", true, game.str()}).findings)
            all += f.text + "\n";
        return all;
    };
    const std::string inC = texts();
    // Makes sure the text holds a fraction with a point before it is used as the measure. Without
    // such a number the two runs would agree in any locale.
    ASSERT_NE(inC.find("lasts 0.5 s"), std::string::npos) << inC;
    // Has to come after `inC` is taken, and stays in force to the end of the test, so the second
    // run falls under it. A reason in `why()` means that the locale could not be had here, and the
    // test is skipped instead of passing without having tried it.
    const veltrin::testing::CommaLocale comma;
    if (!comma.why().empty())
        GTEST_SKIP() << comma.why();
    EXPECT_EQ(texts(), inC);
}

TEST(BriefingCheck, SummaryCountsKindsEntriesAndFindings)
{
    BriefingDocument d = cleanDocument();
    d.AddAction();
    d.AddAction();
    d.AddAction();
    // Colour 7 is unknown and counts as an error, but the action remains an objective with a
    // caption and a text. With the one text of the dialogue this makes three entries; the wait and
    // the unknown kind add none.
    d.Actions[1] = objective(50, 50, "Take it", "Go.", 7);  // still two entries
    d.Actions[2] = waitAction(0);
    // The second error, beside the unknown colour. The wait of 0 above gives the one warning,
    // which makes up the last line of the summary.
    d.Actions[3].Flavor = 9;
    const CheckResult r = checkBriefing(d);
    EXPECT_EQ(formatSummary(r.summary),
              "Actions: 4 of 256 (1 dialogue, 1 objective, 1 wait, 1 of an unknown kind)\n"
              "String table: 3 entries; objectives: 1\n"
              "Findings: 2 errors, 1 warning, 0 notes\n");
}

TEST(BriefingCheck, SummaryGivesTheLengthThePreviewTimes)
{
    // A line of three characters holds its two seconds of reading time, then the wait its five.
    BriefingDocument d = cleanDocument();
    d.AddAction();
    d.Actions[0].Text = "Go.";
    d.Actions[1] = waitAction(5);
    CheckResult r = checkBriefing(d);
    // The check does not work out the length itself; the caller adds it to the summary, and the
    // fourth line appears because of it. The summary in the test above, with no length set, has
    // three lines. Here 2 s and 5 s make the 0:07.0.
    r.summary.lengthMilliseconds = previewLength(d, SoundFolders{});
    const std::vector<std::string> lines = summaryLines(r.summary);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "Length: 0:07.0 as the preview plays it");
}

TEST(BriefingCheck, CompilerFormNamesTheProjectFileLine)
{
    BriefingDocument d = cleanDocument();
    d.AddAction();
    d.AddAction();
    d.Actions[0].Text = "Two\r\nlines";  // pushes everything behind it one line down
    d.Actions[1] = objective(9, 9, "Cap\rtion", "Text\n");
    d.Actions[2] = waitAction(3);
    d.DescriptionText = "One\r\nTwo\r\nThree";
    const ProjectFileLines lines(d);

    // Every place must be the line of the saved file on which its item starts.
    std::vector<std::string> saved;
    {
        const std::string text = projectFileText(d);
        std::size_t start = 0;
        while (start < text.size()) {
            // Splits at CR LF, at a lone CR and at a lone LF, as the texts above contain all
            // three. A pair has to be skipped as one; taken as two it would add an empty line and
            // move all that follows. A saved file ends with a line end, so the search finds one in
            // each round.
            const auto end = text.find_first_of("\r\n", start);
            saved.push_back(text.substr(start, end - start));
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    const struct {
        Where where;
        std::string starts;
    } places[] = {
        {Where::at(0, F::Text), "0,\"\",\"Two"},  {Where::at(1, F::Caption), "1,\"Cap"},
        {Where::at(2, F::Timer), "2,"},           {Where::at(M::Terrain), "\"River valley\""},
        {Where::at(M::Description), "\"One"},     {Where::at(M::Victory), "\"The bridge is ours"},
        {Where::at(M::Defeat), "\"The bridge is lost"},
    };
    for (const auto& p : places) {
        // Lines count from 1 and `saved` from 0. The two assertions keep a wrong line from being
        // used as an index outside the list.
        const int line = lines.line(p.where);
        ASSERT_GE(line, 1);
        ASSERT_LE(line, static_cast<int>(saved.size()));
        EXPECT_TRUE(saved[line - 1].starts_with(p.starts)) << line << ": " << saved[line - 1];
    }
    EXPECT_EQ(ProjectFileLines(cleanDocument()).line(Where::at(0, F::Cut)), 2);

    const Finding inAction{E, Where::at(2, F::Timer), "some-rule", "It is wrong."};
    EXPECT_EQ(formatFinding("b.brf", lines, inAction), "b.brf:7: error: It is wrong. [some-rule]");
    // A finding about the mission has no place in the project file, so the line number and its
    // colon are left out and the file name is followed directly by the severity.
    const Finding ofMission{W, Where::mission(), "other-rule", "Also wrong."};
    EXPECT_EQ(formatFinding("b.brf", lines, ofMission), "b.brf: warning: Also wrong. [other-rule]");
}

// A path or a text holding a line break (or another control character) cannot split the line of
// a finding in any form a build pipeline reads line by line.
TEST(BriefingCheck, EveryFormatKeepsAFindingOnOneLine)
{
    const ReportedFinding r{"x\ny\r.brf", 3, {E, Where::at(0, F::Text), "some-rule", "One\ntwo\x01."}};
    // Here control characters are written as visible escapes, in the path as well as in the
    // sentence.
    EXPECT_EQ(gnuLine(r), "x\\ny\\r.brf:3: error: One\\ntwo\\x01. [some-rule]");
    // A workflow command has its own escapes, %0A and %0D, which are turned back into line breaks
    // when the message is shown. The byte 0x01 stays as it is, because it does not end a line.
    EXPECT_EQ(githubCommand(r), "::error file=x%0Ay%0D.brf,line=3,title=some-rule::One%0Atwo\x01.");
    // The control characters are escaped first, giving \n, and then the backslash is doubled for
    // Markdown, so that the page shows \n. In the other order the new backslash would be left
    // unprotected.
    const std::string table = githubStepSummary({r}, {"Findings: 1 error"});
    EXPECT_NE(table.find("| error | x\\\\ny\\\\r.brf | 3 | some-rule | One\\\\ntwo\\\\x01. |\n"), std::string::npos)
        << table;
    const std::string log = sarifLog({r});
    EXPECT_NE(log.find("\"uri\": \"x%0Ay%0D.brf\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"text\": \"One\\ntwo\\u0001.\""), std::string::npos) << log;

    // The summary's line of the translation too: a file name cannot start a workflow command.
    CheckSummary summary;
    // The last two numbers are the total and then the translated texts, the other way round from
    // the printed "1 of 2". Both the path and the language get a line break, since both appear in
    // the line.
    summary.translation = CheckSummary::Translation{"x\n::error::y.po", "de\r", 1252, 2, 1};
    const std::vector<std::string> lines = summaryLines(summary);
    // Looks for the line anywhere in the list, so the test does not depend on how many other lines
    // the summary has or where this one stands.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Translation: x\\n::error::y.po (de\\r, code page 1252): 1 of 2 texts translated"),
              lines.end());
}

// The step summary shows each finding's text as it is: a bar stays in its cell, and a text quoted
// from the briefing that reads as HTML ("<Static>"), a character reference ("&amp;"), emphasis or
// code is shown, not taken as markup that GitHub's page would drop or turn into other letters.
TEST(BriefingCheck, TheStepSummaryShowsEachTextAsItIs)
{
    // `cell` is the Markdown source that must be written for `text`. An ampersand becomes &amp;
    // even where it already begins a reference, so "&amp;" turns into "&amp;amp;" and shows as
    // typed. Of the angle brackets just the opening one is replaced, as a closing one alone starts
    // no tag.
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"The cut name \"A|B\" is unknown.", "The cut name \"A\\|B\" is unknown."},
        {"The text \"<Static> Bravo\" is long.", "The text \"&lt;Static> Bravo\" is long."},
        {"The text \"R&amp;R <!-- x\" is long.", "The text \"R&amp;amp;R &lt;!-- x\" is long."},
        {"The name \"a*b*c_d_e\" `x` ~~y~~ C:\\m\\n.", "The name \"a\\*b\\*c\\_d\\_e\" \\`x\\` \\~\\~y\\~\\~ C:\\\\m\\\\n."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string table = githubStepSummary({{"p<1>&.brf", 2, {W, Where::at(0, F::Cut), "some-rule", c.text}}}, {});
        // The whole row is searched for, with its bars and the line end, so a bar that got through
        // unescaped or a line break inside a cell would fail it. The path has its own markup
        // characters to show that this column is escaped as well.
        EXPECT_NE(table.find("| warning | p&lt;1>&amp;.brf | 2 | some-rule | " + std::string(c.cell) + " |\n"),
                  std::string::npos)
            << table;
    }
}

// The SARIF log names each project by a URI that leads to that file: blanks, '%' and letters
// beyond ASCII percent-encoded, an absolute path as a file URI (a relative reference that begins
// with a slash cannot be joined to a base), and where only '/' separates folders, a backslash or
// a colon kept as a letter of the name.
TEST(BriefingCheck, SarifNamesEachProjectByAUriThatLeadsToIt)
{
    // The rows depend on the platform because the same character has different roles. A backslash
    // parts folders on Windows and becomes a slash, but elsewhere it is a letter of the name and
    // becomes %5C. A colon in the first part of a relative reference would be read as the end of a
    // scheme, so "a:b.brf" needs %3A.
    const struct {
        const char* path;
        const char* uri;
    } cases[] = {
        {"projects/Sample.brf", "projects/Sample.brf"},
        {"with blank/Caf\xC3\xA9 #1?.brf", "with%20blank/Caf%C3%A9%20%231%3F.brf"},
        {"100%.brf", "100%25.brf"},
#ifdef _WIN32
        {"C:\\Game\\Sample.brf", "file:///C:/Game/Sample.brf"},
        {"..\\Sample.brf", "../Sample.brf"},
        {"\\\\server\\share\\Sample.brf", "file://server/share/Sample.brf"},
#else
        {"/home/me/game/Sample.brf", "file:///home/me/game/Sample.brf"},
        {"/tmp/a b.brf", "file:///tmp/a%20b.brf"},
        {"game/a\\b.brf", "game/a%5Cb.brf"},
        {"a:b.brf", "a%3Ab.brf"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string log = sarifLog({{c.path, 2, {W, Where::at(0, F::Cut), "some-rule", "Wrong."}}});
        // The closing quote and brace belong to the search, so the URI has to end there and a
        // longer one does not pass. On a failure just the part of the log from the results on is
        // printed, without the list of rules before it.
        EXPECT_NE(log.find("\"uri\": \"" + std::string(c.uri) + "\"}"), std::string::npos) << log.substr(log.find("\"results\""));
    }
}

TEST(BriefingCheck, SampleMissionChecksClean)
{
    // `VELTRIN_SAMPLES_DIR` has to be defined as a string literal by the build, since it is joined
    // to the file name by the compiler. The same folder serves below as the game folder of the
    // mission.
    const auto bytes = readWholeFile(VELTRIN_SAMPLES_DIR "/Sample.brf");
    ASSERT_TRUE(bytes);
    const auto parsed = parseProjectFile(*bytes);
    ASSERT_TRUE(parsed);
    // A file in the first release's form has no mission texts. Were the sample ever stored like
    // that, this assertion would say so directly.
    ASSERT_FALSE(parsed->firstRelease);
    const CheckResult r = checkBriefing(parsed->document, Mission{"Sample", true, VELTRIN_SAMPLES_DIR});
    // Notes are allowed in the sample, errors and warnings are not. The loop names each offending
    // finding with its sentence; the two counts after it could merely say how many there were.
    for (const Finding& f : r.findings)
        EXPECT_EQ(f.severity, Severity::Note) << f.rule << ": " << f.text;
    EXPECT_EQ(r.summary.errors, 0);
    EXPECT_EQ(r.summary.warnings, 0);
    // This number belongs to the sample itself: adding or removing an objective there means
    // changing it here.
    EXPECT_EQ(r.summary.objectives, 3);
}

#ifndef _WIN32
#include "support/ordinaryuser.h"

// What the user may not do in the game folder, as an ordinary user meets it.
TEST(BriefingCheck, AFolderTheUserMayNotWriteOrSearchIsToldAsSuch)
{
    // The body needs a user bound by folder permissions, since root may write and search
    // regardless of them and neither finding would come. It collects what went wrong in a string
    // and hands that back, instead of using the test macros inside.
    EXPECT_CHILD_CLEAN(veltrin::testing::runAsOrdinaryUser([] {
        const struct {
            const char* what;
            const char* lockedFolder;  // below the game folder
            // 0555 leaves a folder that can be read and searched but not written: the files are
            // found and one warning remains. 0666 takes away the right to search, so nothing below
            // the missions folder can be reached, and that is an error.
            std::filesystem::perms perms;
            const char* rule;
            Severity severity;
        } cases[] = {
            {"a mission folder that cannot be written", "missions/Bridge", std::filesystem::perms(0555),
             "mission-folder-read-only", Severity::Warning},
            {"a missions folder that cannot be searched", "missions", std::filesystem::perms(0666),
             "mission-folder-unreachable", Severity::Error},
        };
        std::string wrong;
        for (const auto& c : cases) {
            TempFolder game;
            game.write("missions/Bridge/BridgeName.txt", "\"The Bridge\"\r\n");
            game.write("missions/Bridge/Bridge.env", environment(21));
            // Locked after the files are written, as neither of these permissions would let them
            // be created.
            std::filesystem::permissions(game.path() / c.lockedFolder, c.perms);
            const CheckResult r = checkBriefing(cleanDocument(), Mission{"Bridge", true, game.str()});
            // Given back straight after the check and before the result is looked at, because the
            // contents of a folder that may not be written or searched cannot be deleted either.
            std::filesystem::permissions(game.path() / c.lockedFolder, std::filesystem::perms(0755));
            // The locked folder must give this one finding and no other. In the second case, for
            // instance, the name and environment files cannot be reached, and they must not be
            // reported as unreadable on top.
            if (r.findings.size() != 1 || r.findings[0].rule != c.rule ||
                r.findings[0].severity != c.severity) {
                wrong += std::string(c.what) + " gives:";
                for (const Finding& f : r.findings)
                    wrong += " " + f.rule;
                wrong += "; ";
            } else if (c.severity == Severity::Error &&
                       r.findings[0].text.find("Permission denied") == std::string::npos) {
                // For an error the sentence must also carry the system's own reason, so that the
                // user can tell a folder that is refused from one that is not there.
                wrong += std::string(c.what) + " does not say why: " + r.findings[0].text + "; ";
            }
        }
        return wrong;
    }));
}
#endif
