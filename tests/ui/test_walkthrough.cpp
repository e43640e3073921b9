// Whole sessions on the real windows with the program's real boxes and prompts: a briefing of
// every kind saved, cleared and opened again; a first-release file; the sample opened, its map
// imported, the mission compiled, and an objective placed anew on the map.
//
// Run by hand in an X server with VELTRIN_SHOTS=folder, the sessions keep screenshots there; with
// VELTRIN_PROGRAM_FOLDER=folder the sample session works in that folder (the build's work folder,
// say) instead of a fresh copy of the sample.
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <filesystem>

#include "support/boxanswerer.h"
#include "support/filechooser.h"
#include "support/messages.h"
#include "support/samplefolder.h"
#include "ui/qtplatform.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

namespace fs = std::filesystem;

// Keeps a picture of the widget in the screenshot folder, when one is given.
void keepShot(QWidget* widget, const char* name)
{
    const QByteArray folder = qgetenv("VELTRIN_SHOTS");
    if (folder.isEmpty())
        return;
    fs::create_directories(folder.toStdString());
    widget->grab().save(QString::fromUtf8(folder) + "/" + name);
}

class Walkthrough : public ChooserTest {
protected:
    void SetUp() override
    {
        ChooserTest::SetUp();
        platform.showing = &shown;
    }

    // Types lines into a multi-line box, Enter between them, as the user does.
    void typeLines(QPlainTextEdit* box, const QStringList& lines)
    {
        box->setFocus();
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
    }
    void openExtraTab(int index)
    {
        QTabBar* bar = find<QTabWidget>("tabExtra")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void clickMap(QPoint at) { QTest::mouseClick(find<QWidget>("imgMap"), Qt::LeftButton, {}, at); }
    void addAndSelect()
    {
        click("cmdAdd");
        selectEntry(list()->count() - 1);
    }

    QtPlatform shown{&window};
};

}  // namespace

TEST_F(Walkthrough, ABriefingOfEveryKindComesBackWholeAfterSaveNewAndOpen)
{
    // A dialogue, an objective, a wait and a second objective, each made through its controls.
    openTab(2);
    QTest::keyClicks(lines("txtText"), "Captain, we move at first light.");
    openTab(3);
    click("cmdSlot");
    click("cmdSlot");
    typeOver(line("txtCut"), "PARKER_1.CUT");
    typeOver(line("txtSound"), "parker01.wav");
    addAndSelect();
    choose("optFlavor1");
    openTab(1);
    typeOver(line("txtCaption"), "Secure the bridge, then hold");
    openTab(2);
    QTest::keyClicks(lines("txtText"), "Take the stone bridge.");
    openTab(4);
    choose("optColor1");
    clickMap({141, 114});
    addAndSelect();
    choose("optFlavor2");
    openTab(5);
    typeOver(line("txtTimer"), "12");
    addAndSelect();
    choose("optFlavor1");
    openTab(4);
    choose("optColor2");
    clickMap({205, 192});
    click("cmdUpdate");

    typeOver(line("txtTerrain"), "Temperate river valley");
    typeLines(lines("txtDescription"), {"The Greywater runs north to south.", "", "One bridge crosses it."});
    openExtraTab(1);
    typeLines(lines("txtVictory"), {"The bridge is ours.", "Well done."});
    openExtraTab(2);
    typeLines(lines("txtDefeat"), {"The bridge has fallen.", "Fall back."});
    openExtraTab(0);
    const BriefingDocument made = doc();
    ASSERT_EQ(made.LastAction, 3);
    ASSERT_EQ(made.DescriptionText, "The Greywater runs north to south.\r\n\r\nOne bridge crosses it.");
    const QStringList madeEntries = entries();

    writeProject("draft.brf", BriefingDocument{});
    command("Save");
    typeOver(nameBox(), "walk.brf");
    keepShot(chooser(), "chooser-save.png");
    pressOK();
    ASSERT_TRUE(folder.exists("walk.brf"));

    chooseMenu("&File", "New");
    EXPECT_EQ(entries(), QStringList{"Dialogue (, )"});

    command("Open");
    pick("walk.brf");
    keepShot(chooser(), "chooser-open.png");
    pressOK();
    EXPECT_TRUE(platform.boxes.empty());

    // Every field is back, and the window shows it: the list, each action in the panel, the texts.
    BriefingDocument expected = made;
    expected.CurAction = 0;
    expected.FileMode = "Open";
    EXPECT_TRUE(doc() == expected);
    EXPECT_EQ(entries(), madeEntries);
    EXPECT_EQ(line("txtTerrain")->text(), "Temperate river valley");
    EXPECT_EQ(missionBox("txtDescription")->toPlainText(), "The Greywater runs north to south.\n\nOne bridge crosses it.");
    EXPECT_EQ(missionBox("txtVictory")->toPlainText(), "The bridge is ours.\nWell done.");
    EXPECT_EQ(missionBox("txtDefeat")->toPlainText(), "The bridge has fallen.\nFall back.");
    EXPECT_EQ(find<QPushButton>("cmdSlot")->text(), "Slot 2");
    EXPECT_EQ(line("txtCut")->text(), "PARKER_1.CUT");
    EXPECT_EQ(line("txtSound")->text(), "parker01.wav");
    EXPECT_EQ(lines("txtText")->toPlainText(), "Captain, we move at first light.");
    selectEntry(1);
    EXPECT_TRUE(find<QRadioButton>("optFlavor1")->isChecked());
    EXPECT_EQ(line("txtCaption")->text(), "Secure the bridge, then hold");
    EXPECT_EQ(lines("txtText")->toPlainText(), "Take the stone bridge.");
    EXPECT_TRUE(find<QRadioButton>("optColor1")->isChecked());
    EXPECT_EQ(find<QLabel>("imgObjective")->pos(), QPoint(141 - 16, 114 - 16));
    selectEntry(2);
    EXPECT_TRUE(find<QRadioButton>("optFlavor2")->isChecked());
    EXPECT_EQ(line("txtTimer")->text(), "12");
    selectEntry(3);
    EXPECT_TRUE(find<QRadioButton>("optColor2")->isChecked());
    EXPECT_EQ(find<QLabel>("imgObjective")->pos(), QPoint(205 - 16, 192 - 16));
}

TEST_F(Walkthrough, AFirstReleaseFileShowsItsNoticeThenTheDefaults)
{
    folder.write("first.brf", "1\r\n0,\"\",\"Move out.\",0,\"PARKER_1.CUT\",\"\",0,0,0,0\r\n"
                              "1,\"Bridge\",\"Take it.\",0,\"\",\"\",2,141,114,0\r\n");
    QString notice, title;
    BoxAnswerer answers({[&](QWidget* box) {
        auto* m = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(m, nullptr);
        notice = m->text();
        title = m->windowTitle();
        EXPECT_EQ(m->icon(), QMessageBox::NoIcon);
        keepShot(m, "first-release-notice.png");
        pressButton(m, "OK");
    }});
    openFile("first.brf");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(notice, QString::fromStdString(message::FirstRelease));
    EXPECT_EQ(title, QString::fromStdString(message::OpenTitle));
    EXPECT_EQ(entries(), (QStringList{"Dialogue (PARKER_1.CUT, Move out.)", "Objective (Bridge, 141, 114)"}));
    EXPECT_EQ(line("txtTerrain")->text(), "Terrain Description");
    EXPECT_EQ(missionBox("txtDescription")->toPlainText(), "Map Description");
    EXPECT_TRUE(missionBox("txtVictory")->toPlainText().isEmpty());
    EXPECT_TRUE(missionBox("txtDefeat")->toPlainText().isEmpty());
    keepShot(&window, "first-release.png");

    // The next save turns it into a file of the current form.
    saveAs("first.brf");
    EXPECT_EQ(folder.read("first.brf"), projectFileText(doc()));
}

TEST_F(Walkthrough, TheSampleOnItsMapCompiledThenAnObjectivePlacedAnew)
{
    if (const QByteArray given = qgetenv("VELTRIN_PROGRAM_FOLDER"); !given.isEmpty()) {
        platform.folder = given.toStdString();
    } else {
        copySample(VELTRIN_SAMPLES_DIR, folder);
    }
    const fs::path program(platform.folder);

    openFile("Sample.brf");
    importMap("Sample.bmp");
    ASSERT_TRUE(platform.boxes.empty());
    const QImage map(QString::fromStdString((program / "Sample.bmp").string()));
    EXPECT_EQ(mapShown().pixelColor(2, 2), map.pixelColor(2, 2));

    // Compile All with the program's own prompt and question, answered as a user does.
    const fs::path mission = program / "missions" / "Sample";
    const char* const written[] = {"SampleBriefing.ms2", "SampleBriefing.loc", "Sample.tem", "Sample.dsc"};
    for (const char* file : written)
        fs::remove(mission / file);
    BoxAnswerer answers({
        [](QWidget* box) {
            auto* prompt = qobject_cast<QInputDialog*>(box);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->labelText(), QString::fromStdString(message::MissionNamePrompt));
            EXPECT_EQ(prompt->windowTitle(), QString::fromStdString(message::CompileTitle));
            EXPECT_TRUE(prompt->textValue().isEmpty());
            QLineEdit* entry = prompt->findChild<QLineEdit*>();
            QTest::keyClicks(entry, "Sample");
            QTest::keyClick(entry, Qt::Key_Return);
        },
        [](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text(), QString::fromStdString(message::SinglePlayer));
            EXPECT_EQ(question->windowTitle(), QString::fromStdString(message::CompileTitle));
            pressButton(question, "Yes");
        },
    });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(platform.texts(), std::vector<std::string>{message::SinglePlayer});
    for (const char* file : written)
        EXPECT_TRUE(fs::exists(mission / file) && fs::file_size(mission / file) > 0) << file;

    // The bridge's objective lies on the map; a click places it anew.
    const int bridge = static_cast<int>(entries().indexOf("Objective (Secure the bridge, 141, 114)"));
    ASSERT_GE(bridge, 0);
    selectEntry(bridge);
    EXPECT_TRUE(find<QLabel>("imgObjective")->isVisible());
    EXPECT_EQ(find<QLabel>("imgObjective")->pos(), QPoint(141 - 16, 114 - 16));
    clickMap({150, 118});
    EXPECT_EQ(doc().current().X, 150);
    EXPECT_EQ(doc().current().Y, 118);
    click("cmdUpdate");
    EXPECT_EQ(list()->currentItem()->text(), "Objective (Secure the bridge, 150, 118)");
    keepShot(&window, "sample-imported.png");
}
