// The main window's voice commands: Export Recording Script (File), Name Sounds and Make Scratch
// Voices (Briefing). The voices core does the work; the window asks, shows progress and refreshes.
#include <QApplication>
#include <QProgressDialog>
#include <filesystem>

#include "compile/compilecommands.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "speech/speech.h"
#include "ui/codepage.h"
#include "ui/frmcheck.h"
#include "ui/frmmain.h"
#include "voices/recordingscript.h"
#include "voices/scratchvoices.h"
#include "voices/soundnames.h"

namespace veltrin {

namespace {

constexpr const char* ScriptTitle = "Export Recording Script";
constexpr const char* NamingTitle = "Name Sounds";
constexpr const char* ScratchTitle = "Make Scratch Voices";

// The document's texts as UTF-8: from the translation's code page, or from Windows-1252.
TextToUtf8 textsOf(const std::optional<TranslatedDocument>& translated)
{
    if (!translated)
        return cp1252ToUtf8;
    const CodePage* page = &translated->codePage();
    return [page](std::string_view bytes) { return toUtf8(bytes, *page); };
}

}  // namespace

std::string frmMain::missionOfBriefing() const
{
    // The project's name is a file-system name; the sound names are the document's bytes.
    if (const std::string& file = session_->filePath(); !file.empty())
        return toCp1252(fromFileSystem(missionOfProject(file)));
    return lastCompile_ ? toCp1252(fromFileSystem(lastCompile_->name)) : std::string("briefing");
}

void frmMain::mnuRecordingScript_Click()
{
    // In the language chosen under Briefing > Language: a script for that language's actors. A
    // translation that cannot be read is told, and nothing asked.
    std::optional<TranslatedDocument> translated;
    const BriefingDocument* document = documentInLanguage(translated);
    if (!document)
        return;
    const std::string& file = session_->filePath();
    const std::string suggested = (file.empty() ? std::string("Briefing") : missionOfProject(file)) +
                                  " recording script.csv";
    const std::string name = platform_.inputBoxFilled("Save the recording script as:", ScriptTitle, suggested);
    if (name.empty())
        return;
    const std::string path = joinPath(platform_.programFolder(), name);
    BusyPointer busy(platform_);
    const std::string script = recordingScript(*document, soundFoldersOfBriefing(), textsOf(translated));
    if (!writeWholeFile(path, script)) {
        platform_.messageBox("The recording script could not be written to " + toCp1252(fromFileSystem(name)) + ".",
                             ScriptTitle);
        return;
    }
}

void frmMain::mnuNameSounds_Click()
{
    const std::string pattern =
        platform_.inputBoxFilled("Sound name pattern (<mission>, <speaker>, <nn>):", NamingTitle,
                                 std::string(DefaultSoundPattern));
    if (pattern.empty())
        return;
    const SoundNaming naming = nameSounds(document_, missionOfBriefing(), toCp1252(fromFileSystem(pattern)));
    if (naming.problem) {
        platform_.messageBox(*naming.problem, NamingTitle);
        return;
    }
    if (naming.given.empty()) {
        platform_.messageBox("Every dialogue line has a sound already.", NamingTitle);
        return;
    }
    // One step of the history for every name given.
    std::vector<std::pair<std::uint8_t, std::string>> before;
    for (const GivenSound& g : naming.given)
        before.emplace_back(static_cast<std::uint8_t>(g.action), document_.Actions[g.action].Sound);
    const std::uint8_t selected = document_.CurAction;
    applySoundNames(document_, naming);
    ListActions();
    record(soundsStep(document_, stepShower(), "Name Sounds", selected, std::move(before)));
}

void frmMain::mnuScratchVoices_Click()
{
    std::string why;
    const auto synthesizer = makeSynthesizer(&why);
    if (!synthesizer) {
        platform_.messageBox(why, ScratchTitle);
        return;
    }
    // Spoken in the language chosen under Briefing > Language, by its voices.
    std::optional<TranslatedDocument> translated;
    const BriefingDocument* document = documentInLanguage(translated);
    if (!document)
        return;
    const auto mission = askMission(platform_, ScratchTitle);
    if (!mission)
        return;
    std::error_code ec;
    if (!std::filesystem::is_directory(mission->folder, ec)) {
        platform_.messageBox("The mission folder " + toCp1252(fromFileSystem(mission->folder)) +
                                 " does not exist. Compile the "
                             "briefing into it first, or correct the mission name.", ScratchTitle);
        return;
    }
    // The game looks in the mission folder first, then in the program folder.
    const SoundFolders where{{mission->folder, platform_.programFolder()}};
    const ScratchPlan plan =
        planScratchVoices(*document, where, mission->folder,
                          translated ? translated->translation.language : std::string(), *synthesizer,
                          textsOf(translated));

    QProgressDialog progress("Speaking the lines...", "Cancel", 0, std::max(1, plan.toSpeak()), this);
    progress.setObjectName("dlgScratchProgress");
    progress.setWindowTitle(ScratchTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const ScratchOutcome outcome = makeScratchVoices(plan, *synthesizer, [&](int done, int, const ScratchLine& next) {
        if (!next.sound.empty())
            progress.setLabelText("Speaking " + fromCp1252(next.sound) + " (" + QString::number(done + 1) +
                                  " of " + QString::number(plan.toSpeak()) + ")...");
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();

    std::string report = describeOutcome(plan, outcome);
    for (const std::string& failure : outcome.failures) {
        // Appended in two steps: GCC 12 warns falsely about "\n" + a temporary string (-Wrestrict).
        report += '\n';
        report += toCp1252(QString::fromStdString(failure));
    }
    platform_.messageBox(report, ScratchTitle);
    // The check looks at the sounds anew; the preview does when it is next started.
    if (check_)
        check_->documentChanged();
}

}  // namespace veltrin
