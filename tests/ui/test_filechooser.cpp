// The file chooser on the real windows: its layout in each mode, what OK does in each, Enter and
// Escape, Cancel and the close box, a second File command while it is open, and failed opens.
#include <QLabel>

#include "support/filechooser.h"
#include "support/messages.h"
#include "support/samples.h"
#include "support/shownstate.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using FileChooser = ChooserTest;

// The colour of the map area where no picture covers it.
const QColor Ground(64, 64, 64);

}  // namespace

TEST_F(FileChooser, EachModeLaysItselfOutAndListsItsFilesInNameOrder)
{
    // The extension matches in any case but needs its dot and must come last, so "brf" and
    // "map.bmp.txt" are left out. The order ignores case as well: plain byte order would put B.BRF
    // before a.brf.
    for (const char* name : {"c.Brf", "a.brf", "B.BRF", "mission", "notes.txt", "map.bmp",
                             "Other.BMP", "map.bmp.txt", "brf"})
        folder.write(name, "x");
    folder.write("sub.brf/inner.brf", "x");  // a folder is not listed, nor what it holds

    // What one File command must show. The item and the mode stored in the document can differ:
    // "Import Map" is stored as "Import".
    struct Mode {
        const char* item;
        const char* fileMode;
        const char* caption;
        const char* ok;
        bool nameBox;
        QStringList files;
    };
    const Mode modes[] = {
        {"Open", "Open", "Open Briefing", "Open", false, {"a.brf", "B.BRF", "c.Brf"}},
        {"Save", "Save", "Save Briefing", "OK", true, {"a.brf", "B.BRF", "c.Brf"}},
        {"Import Map", "Import", "Import Map", "OK", false, {"map.bmp", "Other.BMP"}},
    };
    // The modes run one after another in the same window. Each round ends with Cancel, so the next
    // one starts with a new chooser.
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.item);
        command(m.item);
        QDialog* c = chooser();
        EXPECT_EQ(doc().FileMode, m.fileMode);
        EXPECT_EQ(c->windowTitle(), m.caption);
        EXPECT_EQ(okButton()->text(), m.ok);
        EXPECT_TRUE(okButton()->isDefault());
        EXPECT_FALSE(in<QPushButton>("cmdCancel")->isDefault());
        EXPECT_EQ(in<QPushButton>("cmdCancel")->text(), "Cancel");
        // The name box exists in all three modes and is just hidden outside Save, which is why its
        // text and geometry can be checked in each round.
        EXPECT_EQ(nameBox()->isVisible(), m.nameBox);
        EXPECT_TRUE(nameBox()->text().isEmpty());
        EXPECT_EQ(listed(), m.files);
        EXPECT_TRUE(files()->selectedItems().isEmpty());

        // A window of its own beside the main window, which stays usable.
        EXPECT_EQ(c->parentWidget(), nullptr);
        EXPECT_FALSE(c->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(c->size(), QSize(295, 307));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        EXPECT_EQ(c->minimumSize(), c->maximumSize());
        const Qt::WindowFlags flags = c->windowFlags();
        // Qt::Tool shares bits with other window types, so the type is masked out and compared as
        // a whole; testing single bits would also accept a plain dialog.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(files()->geometry(), QRect(1, 1, 291, 240));
        EXPECT_EQ(nameBox()->geometry(), QRect(5, 246, 287, 19));
        // The two buttons are equally wide with a gap of 6 between them: OK ends at 6 + 139 = 145
        // and Cancel starts at 151.
        EXPECT_EQ(okButton()->geometry(), QRect(6, 271, 139, 31));
        EXPECT_EQ(in<QPushButton>("cmdCancel")->geometry(), QRect(151, 271, 139, 31));

        click("cmdAdd");  // the main window answers while the chooser is open
        pressCancel();
        EXPECT_EQ(chooser(), nullptr);
    }
    // LastAction is the index of the last action. A new document has one action and the value 0,
    // and one Add in each of the three rounds brings it to 3.
    EXPECT_EQ(doc().LastAction, 3);
}

TEST_F(FileChooser, OpenLoadsThePickedFileAndTheWindowShowsIt)
{
    writeProject("three.brf", threeKindBriefing());
    writeProject("other.brf", BriefingDocument{});
    // A longer document with a later action selected, which the file replaces.
    for (int i = 0; i < 4; ++i)
        click("cmdAdd");
    // Five actions now exist and index 3 is selected. The file holds three, with 2 as the last
    // index, so a selection that was kept would point past the end.
    selectEntry(3);

    openFile("three.brf");
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(entries(), (QStringList{"Dialogue (PARKER_1.CUT, Move out.)",
                                      "Objective (Bridge, east, 120, 45)", "Wait (5 seconds)"}));
    // The row shown and the document's current action must go back to the first entry together.
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(doc().CurAction, 0);
    BriefingDocument expected = threeKindBriefing();
    // The Open command itself writes the mode into the document, so the expected copy needs it
    // before the two can be equal.
    expected.FileMode = "Open";
    EXPECT_TRUE(doc() == expected);
    EXPECT_TRUE(find<QRadioButton>("optFlavor0")->isChecked());
    EXPECT_EQ(line("txtCut")->text(), "PARKER_1.CUT");
    EXPECT_EQ(line("txtSound")->text(), "parker01.wav");
    EXPECT_EQ(find<QPushButton>("cmdSlot")->text(), "Slot 2");
    EXPECT_EQ(lines("txtText")->toPlainText(), "Move out.");
    EXPECT_EQ(line("txtTerrain")->text(), "Valley");
    EXPECT_EQ(missionBox("txtDescription")->toPlainText(), "Two roads\nmeet here.");
    EXPECT_EQ(missionBox("txtVictory")->toPlainText(), "Won.\n\nWell done.");
    EXPECT_EQ(missionBox("txtDefeat")->toPlainText(), "Lost.");
    // The first of three actions can be deleted and moved down, but there is nothing above it to
    // move up to.
    EXPECT_TRUE(enabled("cmdDelete"));
    EXPECT_FALSE(enabled("cmdUp"));
    EXPECT_TRUE(enabled("cmdDown"));
}

TEST_F(FileChooser, SaveOverwritesAClickedFileWithoutAQuestion)
{
    // Other content than the save will produce, so that a file left alone or merely added to would
    // be noticed.
    folder.write("old.brf", "0\r\nstale\r\n");
    folder.write("keep.brf", "kept");
    openTab(3);
    typeOver(line("txtCut"), "NEW.CUT");

    command("Save");
    EXPECT_TRUE(nameBox()->isVisible());
    EXPECT_TRUE(nameBox()->text().isEmpty());
    pick("keep.brf");
    EXPECT_EQ(nameBox()->text(), "keep.brf");
    pick("old.brf");
    EXPECT_EQ(nameBox()->text(), "old.brf");
    // A click on the file that is selected already copies its name again over what was typed.
    typeOver(nameBox(), "other.brf");
    // The row is already selected, so no change of selection takes place; the name box has to
    // react to the click itself.
    pick("old.brf");
    EXPECT_EQ(nameBox()->text(), "old.brf");
    pressOK();

    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(folder.read("old.brf"), projectFileText(doc()));
    EXPECT_EQ(folder.read("keep.brf"), "kept");
    // Still two files: neither the typed "other.brf" nor any helper file was left in the folder.
    EXPECT_EQ(folder.entryCount(), 2u);
}

TEST_F(FileChooser, SaveUsesTheNameExactlyAsTyped)
{
    // No extension added, nothing trimmed; a name without .brf is not listed by Open.
    struct Name {
        const char* typed;
        bool listedByOpen;
    };
    // " two words.brf " ends with a blank, so its end is not the extension and Open leaves it out.
    // "Caps.BRF" is listed because the case of the extension does not matter.
    const Name names[] = {{"mission", false}, {" two words.brf ", false}, {"Caps.BRF", true}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.typed);
        saveAs(n.typed);
        EXPECT_EQ(chooser(), nullptr);
        EXPECT_EQ(folder.read(n.typed), projectFileText(doc()));
        command("Open");
        EXPECT_EQ(listed().contains(n.typed), n.listedByOpen);
        pressCancel();
    }
    // Three saves give three files, so no name was altered into another one and no second copy was
    // made.
    EXPECT_EQ(folder.entryCount(), 3u);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FileChooser, SaveWithAnEmptyNameReportsAndCloses)
{
    command("Save");
    pressOK();
    EXPECT_EQ(chooser(), nullptr);
    ASSERT_EQ(platform.texts(), std::vector<std::string>{message::SavingFailed});
    // No title was passed with this message, unlike the notice for a first release file, which
    // brings its own.
    EXPECT_EQ(platform.boxes[0].title, std::nullopt);
    EXPECT_EQ(folder.entryCount(), 0u);
}

TEST_F(FileChooser, EnterPressesOKFromTheNameBoxAndFromTheList)
{
    command("Save");
    typeOver(nameBox(), "enter.brf");
    // Return is the main Enter key and Qt::Key_Enter, used for the list below, is the one on the
    // keypad; Qt reports them as different keys and both must press OK.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(folder.read("enter.brf"), projectFileText(doc()));

    writeProject("three.brf", threeKindBriefing());
    command("Open");
    pick("three.brf");
    QTest::keyClick(files(), Qt::Key_Enter);
    EXPECT_EQ(chooser(), nullptr);
    // The three actions of the file end at index 2, while the new document ended at 0, so the
    // value shows that the file was really loaded.
    EXPECT_EQ(doc().LastAction, 2);
}

TEST_F(FileChooser, EscapeDoesNothing)
{
    folder.write("a.brf", "x");
    folder.write("a.bmp", "x");
    for (const char* item : {"Open", "Save", "Import Map"}) {
        SCOPED_TRACE(item);
        command(item);
        // A selection is made first so that Escape has something it could wrongly clear.
        pick(files()->item(0)->text());
        // A key goes first to the widget that has the focus, so the list, the name box, the button
        // and the dialog are each tried; the name box gets it even in the modes that hide it.
        for (QWidget* target : {static_cast<QWidget*>(files()), static_cast<QWidget*>(nameBox()),
                                static_cast<QWidget*>(okButton()), static_cast<QWidget*>(chooser())}) {
            QTest::keyClick(target, Qt::Key_Escape);
            // Fatal, because a chooser that closed would leave the loop with pointers to destroyed
            // widgets.
            ASSERT_NE(chooser(), nullptr);
            EXPECT_TRUE(chooser()->isVisible());
        }
        EXPECT_EQ(files()->selectedItems().size(), 1);
        pressCancel();
    }
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FileChooser, ImportShowsThePictureUnscaledAndChangesNothingElse)
{
    // A yellow picture, 40 wide and 30 high, with a single blue pixel at 5, 7 that shows whether
    // it was moved or scaled.
    writePicture("map.bmp", {40, 30}, Qt::yellow, {5, 7}, Qt::blue);
    choose("optFlavor1");
    // The click gives the objective marker a position outside the small picture, which the import
    // must keep.
    QTest::mouseClick(find<QWidget>("imgMap"), Qt::LeftButton, {}, QPoint(200, 190));
    const BriefingDocument before = doc();
    const QPoint markerAt = find<QLabel>("imgObjective")->pos();

    importMap("map.bmp");
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(platform.boxes.empty());
    const QImage shown = mapShown();
    EXPECT_EQ(shown.pixelColor(5, 7), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::yellow));
    // Columns run from 0 to 39 and rows from 0 to 29, so this is the last pixel of the picture.
    // The next two checks lie just past its right and bottom edges, where a stretched picture
    // would still be yellow.
    EXPECT_EQ(shown.pixelColor(39, 29), QColor(Qt::yellow));
    EXPECT_EQ(shown.pixelColor(40, 10), Ground);
    EXPECT_EQ(shown.pixelColor(10, 30), Ground);

    BriefingDocument expected = before;
    expected.FileMode = "Import";
    EXPECT_TRUE(doc() == expected);
    EXPECT_EQ(find<QLabel>("imgObjective")->pos(), markerAt);
    EXPECT_TRUE(find<QLabel>("imgObjective")->isVisible());
}

TEST_F(FileChooser, APictureThatCannotBeLoadedLeavesTheMapAndTellsTheUser)
{
    writePicture("good.bmp", {20, 20}, Qt::red, {1, 1}, Qt::green);
    folder.write("broken.bmp", "BM this is no picture");
    folder.write("empty.bmp", "");
    // A bitmap cut off part-way: the toolkit's reader gives the rows it never read as whatever
    // its memory held.
    const std::string good = folder.read("good.bmp");
    // The headers and the first rows stay intact, so the file looks like a bitmap until its data
    // runs out.
    folder.write("cut.bmp", good.substr(0, good.size() - 100));
    // The two headers of a common bitmap take 54 bytes, so 60 leave hardly anything of the pixels.
    folder.write("header only.bmp", good.substr(0, 60));
    importMap("good.bmp");
    const QImage before = mapShown();

    // No file selected: the path then names the program folder itself.
    for (const char* name : {"broken.bmp", "empty.bmp", "cut.bmp", "header only.bmp", ""}) {
        SCOPED_TRACE(name);
        // Cleared in each round so that the comparison below sees the message of this file alone.
        platform.boxes.clear();
        importMap(name);
        EXPECT_EQ(chooser(), nullptr);
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::PictureFailed});
        EXPECT_EQ(platform.boxes[0].title, std::nullopt);
        EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
        // The whole image is compared, so even a few rows painted from a damaged file would be
        // noticed.
        EXPECT_EQ(mapShown(), before);
    }
}

TEST_F(FileChooser, CancelAndTheCloseBoxChangeNothingAndTheNextCommandStartsAfresh)
{
    writeProject("a.brf", threeKindBriefing());
    writePicture("a.bmp", {20, 20}, Qt::red, {1, 1}, Qt::green);
    // A way to leave the chooser without OK; both ways must have the same effect.
    struct Ending {
        const char* name;
        std::function<void(QDialog*)> end;
    };
    const Ending endings[] = {
        {"Cancel", [this](QDialog*) { pressCancel(); }},
        {"close box", [](QDialog* c) { c->close(); }},
    };
    const std::size_t filesBefore = folder.entryCount();
    const BriefingDocument before = doc();
    const QImage mapBefore = mapShown();
    for (const Ending& e : endings) {
        for (const char* item : {"Open", "Save", "Import Map"}) {
            SCOPED_TRACE(std::string(e.name) + " in " + item);
            command(item);
            // A QPointer turns null when its dialog is destroyed, which is what the check after
            // closing tests; a plain pointer would be left dangling.
            QPointer<QDialog> first = chooser();
            pick(files()->item(0)->text());
            if (nameBox()->isVisible())
                typeOver(nameBox(), "typed.brf");
            e.end(first);
            EXPECT_EQ(chooser(), nullptr);
            EXPECT_TRUE(first.isNull()) << "a closed chooser is destroyed";

            // The same command again must bring an empty chooser, with nothing carried over from
            // the one just left.
            command(item);
            EXPECT_TRUE(nameBox()->text().isEmpty());
            EXPECT_TRUE(files()->selectedItems().isEmpty());
            pressCancel();
        }
    }
    BriefingDocument expected = before;
    // Cancel does not take the mode back. Import Map is the last command of both rounds, so its
    // mode is the one that stays.
    expected.FileMode = "Import";
    EXPECT_TRUE(doc() == expected);
    EXPECT_EQ(folder.entryCount(), filesBefore);
    EXPECT_EQ(mapShown(), mapBefore);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FileChooser, ASecondCommandLaysTheOpenChooserOutForItsModeAndOKActsOnIt)
{
    writeProject("a.brf", threeKindBriefing());
    writePicture("a.bmp", {20, 20}, Qt::red, {1, 1}, Qt::green);
    // One change of command while the chooser is open: finish fills in what the second mode needs,
    // and check runs after OK to show that the second command was carried out and not the first.
    struct Switch {
        const char* first;
        const char* second;
        const char* caption;
        bool nameBox;
        QStringList files;  // after b.brf and b.bmp have come in between the two commands
        std::function<void()> finish;
        std::function<void()> check;
    };
    // The order counts: the first entry saves saved.brf, which the third one then expects in its
    // list. The second lists bitmaps and does not see it.
    const Switch switches[] = {
        {"Open", "Save", "Save Briefing", true, {"a.brf", "b.brf"},
         [this] { typeOver(nameBox(), "saved.brf"); },
         [this] {
             EXPECT_EQ(folder.read("saved.brf"), projectFileText(doc()));
             EXPECT_EQ(doc().LastAction, 0) << "nothing was opened";
         }},
        {"Save", "Import Map", "Import Map", false, {"a.bmp", "b.bmp"}, [this] { pick("a.bmp"); },
         [this] {
             EXPECT_EQ(mapShown().pixelColor(1, 1), QColor(Qt::green));
             // a.brf was picked while the chooser was still in Save mode, so an OK that acted on
             // the old mode would have overwritten it.
             EXPECT_EQ(folder.read("a.brf"), projectFileText(threeKindBriefing())) << "nothing was saved";
         }},
        {"Import Map", "Open", "Open Briefing", false, {"a.brf", "b.brf", "saved.brf"},
         [this] { pick("a.brf"); },
         [this] { EXPECT_EQ(doc().LastAction, 2); }},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::string(s.first) + " then " + s.second);
        command(s.first);
        QPointer<QDialog> first = chooser();
        pick(files()->item(0)->text());  // a selection, and its name in the name box
        // Files that come in between are listed by the second command.
        folder.write("b.brf", "x");
        folder.write("b.bmp", "x");
        // The main window is brought forward first; otherwise the chooser might still be active
        // and the check after the second command would prove nothing.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        command(s.second);
        EXPECT_EQ(chooser(), first.data()) << "the open chooser serves the new command";
        EXPECT_TRUE(QTest::qWaitForWindowActive(first.data())) << "and comes to the front";
        EXPECT_EQ(first->windowTitle(), s.caption);
        EXPECT_EQ(nameBox()->isVisible(), s.nameBox);
        EXPECT_TRUE(nameBox()->text().isEmpty());
        EXPECT_TRUE(files()->selectedItems().isEmpty());
        EXPECT_EQ(listed(), s.files);
        s.finish();
        pressOK();
        EXPECT_EQ(chooser(), nullptr);
        s.check();
        // Removed so that in the next round they again appear between the first and the second
        // command.
        std::filesystem::remove(folder.file("b.brf"));
        std::filesystem::remove(folder.file("b.bmp"));
    }
    EXPECT_TRUE(platform.boxes.empty());
}

// The same command again while the chooser is open for it only brings it to the front: what was
// typed and what was selected stay.
TEST_F(FileChooser, TheSameCommandAgainKeepsWhatWasTypedAndSelected)
{
    writeProject("a.brf", threeKindBriefing());
    writeProject("b.brf", threeKindBriefing());
    folder.write("a.bmp", "x");
    folder.write("b.bmp", "x");
    for (const char* item : {"Open", "Save", "Import Map"}) {
        SCOPED_TRACE(item);
        command(item);
        QPointer<QDialog> first = chooser();
        // The second file is picked, so a list that fell back to its first entry would be noticed.
        pick(files()->item(1)->text());
        // In Save the typed name differs from the selected file, so text and selection are proved
        // to last independently. In the other modes the name box is hidden but holds the name of
        // the picked file, here b.brf or b.bmp.
        const QString typed = QString(item).startsWith("Save") ? "typed.brf" : files()->item(1)->text();
        if (nameBox()->isVisible())
            typeOver(nameBox(), typed);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        command(item);
        EXPECT_EQ(chooser(), first.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(first.data())) << "it comes to the front";
        EXPECT_EQ(nameBox()->text(), typed);
        ASSERT_EQ(files()->selectedItems().size(), 1);
        EXPECT_EQ(files()->selectedItems().front(), files()->item(1));
        pressCancel();
    }
    EXPECT_TRUE(platform.boxes.empty());
}

// With nothing selected no file looks chosen, and the first Down or Up selects the first file.
TEST_F(FileChooser, NothingLooksSelectedUntilTheFirstDownOrUpSelectsTheFirstFile)
{
    for (const char* name : {"a.brf", "b.brf", "c.brf", "a.bmp", "b.bmp"})
        folder.write(name, "x");
    for (const char* item : {"Open", "Save", "Import Map"}) {
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            SCOPED_TRACE(std::string(item) + (key == Qt::Key_Down ? ", Down" : ", Up"));
            command(item);
            files()->setFocus();
            ASSERT_TRUE(files()->hasFocus());
            // Checked after the focus is set because a Qt item view by itself makes an entry
            // current when it gets the focus without having one.
            EXPECT_EQ(files()->currentItem(), nullptr) << "no entry is drawn as the current one";
            EXPECT_TRUE(files()->selectedItems().isEmpty());
            QTest::keyClick(files(), key);
            ASSERT_EQ(files()->selectedItems().size(), 1);
            // Up also leads to the first file, not to the last one.
            EXPECT_EQ(files()->selectedItems().front(), files()->item(0));
            // The name follows a selection made with the keyboard as it does a click, even where
            // the box is hidden.
            EXPECT_EQ(nameBox()->text(), files()->item(0)->text());
            pressCancel();
        }
    }
}

TEST_F(FileChooser, AFailedOpenLeavesTheDocumentAndTheWindowAsTheyWere)
{
    folder.write("high.brf", "256\r\n");
    folder.write("letters.brf", "two\r\n");
    // The 1 is the last index, so two records are due, and the second breaks off after two fields.
    // A loader that filled the document while reading would already have put A.CUT into it.
    folder.write("short.brf", "1\r\n0,\"\",\"\",0,\"A.CUT\",\"\",0,0,0,0\r\n0,\"\"");
    // Complete apart from one value: a single record and the four texts after it are there, but
    // the tenth field, the seconds of a Wait action, holds 40000, which is refused.
    folder.write("timer.brf", "0\r\n2,\"\",\"\",0,\"\",\"\",0,0,0,40000\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    click("cmdAdd");
    openTab(3);
    typeOver(line("txtCut"), "MINE.CUT");
    click("cmdUpdate");
    // The second entry is selected and its new cut is typed without pressing Update, so a failed
    // open that reset the selection or refilled the fields would be seen.
    selectEntry(1);
    openTab(3);
    typeOver(line("txtCut"), "SECOND.CUT");
    writePicture("map.bmp", {20, 20}, Qt::red, {1, 1}, Qt::green);
    importMap("map.bmp");

    // Taken after the import, so the mode in this copy is "Import"; a failed open still changes it
    // to "Open", and the expected copy below allows for that alone.
    const BriefingDocument before = doc();
    const QStringList shownBefore = shownState(window);
    const QImage mapBefore = mapShown();
    // No file selected: the name is empty and names the folder itself.
    for (const char* name : {"high.brf", "letters.brf", "short.brf", "timer.brf", ""}) {
        SCOPED_TRACE(name);
        platform.boxes.clear();
        openFile(name);
        EXPECT_EQ(chooser(), nullptr);
        ASSERT_EQ(platform.texts(), std::vector<std::string>{message::OpeningFailed});
        EXPECT_EQ(platform.boxes[0].title, std::nullopt);
        BriefingDocument expected = before;
        expected.FileMode = "Open";
        EXPECT_TRUE(doc() == expected);
        EXPECT_EQ(shownState(window), shownBefore);
        EXPECT_EQ(mapShown(), mapBefore);
    }
}

TEST_F(FileChooser, AFirstReleaseFileShowsItsNoticeAndTheDefaultTexts)
{
    // Two records and then the end of the file: the four mission texts that the timer.brf case of
    // the previous test carries are absent, so defaults have to fill in.
    folder.write("first.brf", "1\r\n0,\"\",\"Hello\",1,\"A.CUT\",\"\",0,0,0,0\r\n"
                              "2,\"\",\"\",0,\"\",\"\",0,0,0,7\r\n");
    line("txtTerrain")->setText("Earlier terrain");
    for (int i = 0; i < 3; ++i)
        click("cmdAdd");
    // Four actions with index 2 selected, while the file ends at index 1; both the selection and
    // the earlier terrain text must give way.
    selectEntry(2);

    openFile("first.brf");
    EXPECT_EQ(chooser(), nullptr);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, message::FirstRelease);
    EXPECT_EQ(platform.boxes[0].title, message::OpenTitle);
    EXPECT_EQ(platform.boxes[0].buttons, Buttons::Ok);
    // The first field of a record gives the kind, 0 for Dialogue and 2 for Wait, and the last
    // field of the second record supplies the 7 seconds.
    EXPECT_EQ(entries(), (QStringList{"Dialogue (A.CUT, Hello)", "Wait (7 seconds)"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(doc().CurAction, 0);
    EXPECT_EQ(line("txtTerrain")->text(), "Terrain Description");
    EXPECT_EQ(missionBox("txtDescription")->toPlainText(), "Map Description");
    EXPECT_TRUE(missionBox("txtVictory")->toPlainText().isEmpty());
    EXPECT_TRUE(missionBox("txtDefeat")->toPlainText().isEmpty());
    // The defaults must reach the document as well as the text boxes.
    EXPECT_EQ(doc().TerrainText, "Terrain Description");
    EXPECT_EQ(doc().DescriptionText, "Map Description");
    EXPECT_EQ(lines("txtText")->toPlainText(), "Hello");
}
