// The voice commands on the real window with the sample: Name Sounds with its prompt and one undo
// step, Export Recording Script, and Make Scratch Voices with its progress, its Cancel, and the
// preview that then plays the new voices for their real lengths.
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <filesystem>

#include "support/filechooser.h"
#include "support/samplefolder.h"
#include "ui/frmpreview.h"
#include "voices/wavfile.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

const char* const SampleSounds[] = {"sample_parker01.wav", "sample_radio01.wav", "sample_cole01.wav"};

class VoiceCommands : public ChooserTest {
protected:
    void openSample(bool withSounds = true)
    {
        copySample(VELTRIN_SAMPLES_DIR, folder);
        if (!withSounds)
            for (const char* name : SampleSounds)
                std::filesystem::remove(folder.path() / "missions/Sample" / name);
        openFile("Sample.brf");
        ASSERT_TRUE(platform.boxes.empty());
    }
    std::vector<std::string> sounds()
    {
        std::vector<std::string> s;
        for (int k = 0; k <= doc().LastAction; ++k)
            s.push_back(doc().Actions[k].Sound);
        return s;
    }
    // A key as the user presses it in the main window, where the focus is.
    void press(Qt::Key key)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window)
            focus = list();
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }
    frmPreview* preview()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmPreview" && w->isVisible())
                return qobject_cast<frmPreview*>(w);
        return nullptr;
    }
};

}  // namespace

TEST_F(VoiceCommands, NameSoundsAsksForThePatternAndIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    const std::vector<std::string> before = sounds();

    // Cancel at the prompt changes nothing.
    chooseMenu("&Briefing", "Name Sounds...");
    ASSERT_EQ(platform.initialEntries, std::vector<std::string>{"<mission>_<speaker>_<nn>.wav"});
    EXPECT_EQ(sounds(), before);
    EXPECT_FALSE(window.history()->canUndo() && window.history()->undoText() == "Name Sounds");

    // A pattern that cannot make names is told and changes nothing.
    platform.entries = {"<who>.wav"};
    chooseMenu("&Briefing", "Name Sounds...");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, "Name Sounds");
    EXPECT_NE(platform.boxes[0].text.find("none of <mission>, <speaker> and <nn>"), std::string::npos);
    EXPECT_EQ(sounds(), before);

    // The usual pattern names the two lines without a sound after the project and their speakers.
    platform.entries = {"<mission>_<speaker>_<nn>.wav"};
    chooseMenu("&Briefing", "Name Sounds...");
    std::vector<std::string> named = before;
    named[1] = "Sample_thomas_01.wav";
    named[4] = "Sample_frost_01.wav";
    EXPECT_EQ(sounds(), named);
    EXPECT_EQ(window.history()->undoText(), "Name Sounds");
    EXPECT_TRUE(window.windowTitle().contains('*')) << window.windowTitle().toStdString();
    selectEntry(4);
    EXPECT_EQ(line("txtSound")->text(), "Sample_frost_01.wav");

    // One Undo takes every name back, one Redo gives them again.
    press(Qt::Key_Z);
    EXPECT_EQ(sounds(), before);
    EXPECT_EQ(list()->currentRow(), 0) << "the selection of the command";
    EXPECT_EQ(tabs()->currentIndex(), 3) << "the tab of the sound";
    press(Qt::Key_Y);
    EXPECT_EQ(sounds(), named);

    // Named once, nothing is left to name.
    platform.entries = {"<mission>_<speaker>_<nn>.wav"};
    chooseMenu("&Briefing", "Name Sounds...");
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[1].text, "Every dialogue line has a sound already.");
}

TEST_F(VoiceCommands, ExportRecordingScriptWritesTheCsvIntoTheProgramFolder)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    platform.entries = {"voices/../script.csv"};
    folder.write("voices/.keep", "");
    chooseMenu("&File", "Export Recording Script...");
    ASSERT_EQ(platform.initialEntries, std::vector<std::string>{"Sample recording script.csv"});
    EXPECT_TRUE(platform.boxes.empty());
    const std::string script = folder.read("script.csv");
    EXPECT_TRUE(script.starts_with("\xEF\xBB\xBF\"Line\",\"Action\",\"Speaker\""));
    EXPECT_NE(script.find("\r\n\"5\",\"10\",\"cole\",\"cole_1.cut\",\"sample_cole01.wav\",\"Good luck, Captain. Cole out.\""),
              std::string::npos) << script;
    EXPECT_NE(script.find("\"yes\""), std::string::npos);

    // A file that cannot be written is told.
    platform.entries = {"no such folder/script.csv"};
    chooseMenu("&File", "Export Recording Script...");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "The recording script could not be written to no such folder/script.csv.");
}

// File names come from the prompts as the file system spells them; the messages show their letters.
TEST_F(VoiceCommands, AFileNameInAMessageKeepsTheLettersTyped)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    platform.entries = {"kein \xC3\x96rdner/script.csv"};
    chooseMenu("&File", "Export Recording Script...");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "The recording script could not be written to kein \xD6rdner/script.csv.");
#ifdef VELTRIN_HAS_SPEECH
    platform.boxes.clear();
    platform.entries = {"\xC3\x9C" "bung"};
    platform.answers = {Answer::Yes};
    chooseMenu("&Briefing", "Make Scratch Voices");
    ASSERT_EQ(platform.boxes.size(), 2u);  // the question, then the folder
    EXPECT_NE(platform.boxes[1].text.find("missions/\xDC" "bung/ does not exist."), std::string::npos)
        << platform.boxes[1].text;
#endif
}

TEST_F(VoiceCommands, TheRecordingScriptIsInTheChosenLanguage)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    folder.write("Sample.pl.po", TempFolder::readPath(std::string(VELTRIN_SAMPLES_DIR) + "/Sample.pl.po"));
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    platform.entries = {"script.csv"};
    chooseMenu("&File", "Export Recording Script...");
    EXPECT_TRUE(platform.boxes.empty());
    // The Polish text from its code page, the sound file the briefing's.
    const std::string script = folder.read("script.csv");
    EXPECT_NE(script.find("\"sample_parker01.wav\",\"Kapitanie, wr\xC3\xB3g wycofa\xC5\x82 si\xC4\x99"),
              std::string::npos) << script;

    // A translation that has become unreadable is told, and nothing asked or written.
    folder.write("Sample.pl.po", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgstr \"\xFF\"\n");
    folder.write("script.csv", "before");
    platform.entries = {"script.csv"};
    chooseMenu("&File", "Export Recording Script...");
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_NE(platform.boxes[0].text.find("Sample.pl.po:5: the line is not valid UTF-8"), std::string::npos)
        << platform.boxes[0].text;
    EXPECT_EQ(platform.entries.size(), 1u) << "not asked for a file name";
    EXPECT_EQ(folder.read("script.csv"), "before");
}

#ifdef VELTRIN_HAS_SPEECH
TEST_F(VoiceCommands, ScratchVoicesSpeakTheChosenLanguageAndLeaveTheRecording)
{
    ASSERT_NO_FATAL_FAILURE(openSample());
    folder.write("Sample.de.po", TempFolder::readPath(std::string(VELTRIN_SAMPLES_DIR) + "/Sample.de.po"));
    for (const char* name : {"sample_parker01.wav", "sample_cole01.wav"})
        std::filesystem::remove(folder.path() / "missions/Sample" / name);
    const std::string recording = folder.read("missions/Sample/sample_radio01.wav");
    const auto make = [&] {
        platform.boxes.clear();
        platform.entries = {"Sample"};
        platform.answers = {Answer::Yes};
        chooseMenu("&Briefing", "Make Scratch Voices");
        return platform.boxes.empty() ? std::string() : platform.boxes.back().text;
    };
    EXPECT_TRUE(make().starts_with("2 scratch voices made,"));
    const std::string english = folder.read("missions/Sample/sample_parker01.wav");

    chooseMenu("&Briefing", "Language", "Deutsch (Sample.de.po)");
    EXPECT_TRUE(make().starts_with("0 scratch voices made, 2 made again for changed lines, 0 unchanged, 1 recording"));
    const std::string german = folder.read("missions/Sample/sample_parker01.wav");
    EXPECT_NE(readWav(german, german.size()).scratchKey(), readWav(english, english.size()).scratchKey());
    EXPECT_TRUE(readWav(german, german.size()).scratchKey().starts_with("de+")) << readWav(german, german.size()).scratchKey();
    EXPECT_EQ(folder.read("missions/Sample/sample_radio01.wav"), recording);
}

TEST_F(VoiceCommands, MakeScratchVoicesThenThePreviewPlaysThemForTheirLengths)
{
    ASSERT_NO_FATAL_FAILURE(openSample(false));
    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    chooseMenu("&Briefing", "Make Scratch Voices");
    ASSERT_EQ(platform.boxes.size(), 2u);  // the question, then what was done
    EXPECT_EQ(platform.boxes[1].title, "Make Scratch Voices");
    EXPECT_TRUE(platform.boxes[1].text.starts_with("3 scratch voices made,")) << platform.boxes[1].text;

    std::map<std::string, double> lengths;
    for (const char* name : SampleSounds) {
        const std::string bytes = folder.read(std::string("missions/Sample/") + name);
        const WavFacts facts = readWav(bytes, bytes.size());
        ASSERT_TRUE(facts.scratch()) << name;
        lengths[name] = facts.seconds.value_or(-1);
    }

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_NE(preview(), nullptr);
    int sounds = 0;
    const auto& steps = preview()->preview().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != StepKind::Sound)
            continue;
        ++sounds;
        // Timed, as every length the preview measures, to the tenth of a second it shows.
        EXPECT_EQ(steps[i].soundLength, lengthOf(lengths.at(std::string(steps[i].name)))) << steps[i].name;
        EXPECT_GT(steps[i].soundLength, 0) << steps[i].name;
        // The line holds for its voice.
        ASSERT_EQ(steps[i + 1].kind, StepKind::WaitForLine);
        EXPECT_EQ(steps[i + 1].hold, steps[i].soundLength);
    }
    EXPECT_EQ(sounds, 3);

    // It plays: the clock runs past the first voice into the second line.
    preview()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview()));
    QTest::mouseClick(preview()->findChild<QPushButton*>("optSpeed2"), Qt::LeftButton);
    QTest::keyClick(preview(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview()->time() > lengthOf(lengths.at("sample_parker01.wav")); }, 20000));
    const PreviewStep& now = preview()->preview().steps.at(preview()->currentStep());
    EXPECT_GE(now.action, 1);
    QTest::keyClick(preview(), Qt::Key_Space);
}

TEST_F(VoiceCommands, CancelInTheProgressStopsBeforeTheNextLine)
{
    ASSERT_NO_FATAL_FAILURE(openSample(false));
    platform.entries = {"Sample"};
    platform.answers = {Answer::Yes};
    // The user presses Cancel as soon as the progress shows.
    QTimer cancel;
    bool seen = false;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>("dlgScratchProgress");
        if (!progress || !progress->isVisible() || seen)
            return;
        seen = true;
        for (QPushButton* button : progress->findChildren<QPushButton*>())
            if (button->text() == "Cancel")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    cancel.start(0);
    chooseMenu("&Briefing", "Make Scratch Voices");
    cancel.stop();
    EXPECT_TRUE(seen);
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_TRUE(platform.boxes[1].text.starts_with("Stopped: ")) << platform.boxes[1].text;
    int made = 0;
    for (const char* name : SampleSounds)
        made += folder.exists(std::string("missions/Sample/") + name);
    EXPECT_LT(made, 3);
}
#endif
