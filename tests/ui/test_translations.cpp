// The translations in the window: the Language menu with the sample's German and Polish, the
// title that says which is in use, the check window and the preview in that language, and the
// two menu items that write the translation files.
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "platform/filefaults.h"
#include "support/eventually.h"
#include "support/filechooser.h"
#include "support/samplefolder.h"
#include "ui/frmpreview.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

class Translations : public ChooserTest {
protected:
    void SetUp() override
    {
        ChooserTest::SetUp();
        copySample(VELTRIN_SAMPLES_DIR, folder);
        // The translations, and the word list that the spelling in every language uses.
        for (const char* name : {"Sample.pot", "Sample.de.po", "Sample.pl.po", "Sample.dic"})
            std::filesystem::copy_file(std::filesystem::path(VELTRIN_SAMPLES_DIR) / name, folder.path() / name);
        openFile("Sample.brf");
        ASSERT_TRUE(platform.boxes.empty());
    }

    QStringList languagesListed()
    {
        QMenu* menu = find<QMenu>("mnuLanguage");
        emit menu->aboutToShow();
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text() + (a->isChecked() ? " *" : "");
        return captions;
    }

    QWidget* topLevel(const char* name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(Translations, TheLanguageMenuListsTheTranslationsBesideTheProjectAndTheTitleShowsTheChoice)
{
    EXPECT_EQ(languagesListed(), (QStringList{"Source *", "Deutsch (Sample.de.po)", "Polski (Sample.pl.po)"}));
    EXPECT_EQ(window.windowTitle(), "Sample.brf[*] - " + QString(ProgramTitle));
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    EXPECT_EQ(languagesListed(), (QStringList{"Source", "Deutsch (Sample.de.po)", "Polski (Sample.pl.po) *"}));
    EXPECT_EQ(window.windowTitle(), "Sample.brf - Polski (Sample.pl.po)[*] - " + QString(ProgramTitle));
    // The boxes still edit the source texts.
    EXPECT_EQ(doc().Actions[0].Text, "Captain, the enemy has pulled back across the Greywater. We move at first light.");
    chooseMenu("&Briefing", "Language", "Source");
    EXPECT_EQ(window.windowTitle(), "Sample.brf[*] - " + QString(ProgramTitle));
}

// A translation belongs to its project: when the window shows a briefing of another file, or of
// none, the choice goes back to the source, so that the check, the preview and the compile never
// take another briefing's translation.
TEST_F(Translations, TheChoiceGoesBackToTheSourceWhenTheBriefingBelongsToAnotherFile)
{
    std::filesystem::copy_file(folder.path() / "Sample.brf", folder.path() / "Other.brf");
    const struct {
        const char* what;
        std::function<void()> leave;
        QString title;
    } cases[] = {
        {"File > New", [this] { chooseMenu("&File", "New"); }, QString(ProgramTitle) + "[*]"},
        {"Open of another project", [this] { openFile("Other.brf"); }, "Other.brf[*] - " + QString(ProgramTitle)},
        // The undo gives back the project opened before it.
        {"Undo of the Open", [this] { find<QAction>("mnuUndo")->trigger(); },
         "Other.brf[*] - " + QString(ProgramTitle)},
        {"Save As another name", [this] { saveAs("Third.brf"); }, "Third.brf[*] - " + QString(ProgramTitle)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (window.windowFilePath().isEmpty() || !window.windowFilePath().endsWith("Sample.brf")) {
            openFile("Sample.brf");
            ASSERT_TRUE(window.windowFilePath().endsWith("Sample.brf"));
        }
        chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
        ASSERT_EQ(window.windowTitle(), "Sample.brf - Polski (Sample.pl.po)[*] - " + QString(ProgramTitle));
        c.leave();
        EXPECT_EQ(window.windowTitle(), c.title);
        EXPECT_EQ(languagesListed().value(0), "Source *");
        EXPECT_FALSE(languagesListed().join(" ").contains("Polski (Sample.pl.po) *"));
    }
}

TEST_F(Translations, TheCheckWindowChecksTheChosenLanguageAndNamesThePoLine)
{
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    chooseMenu("&Briefing", "Check");
    QWidget* check = topLevel("frmCheck");
    ASSERT_NE(check, nullptr);
    auto* summary = check->findChild<QLabel*>("lblSummary");
    EXPECT_TRUE(summary->text().contains("Translation: ")) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains("(pl, code page 1250): 15 of 15 texts translated"));
    // The translation's line comes on top of the others: all five show, the length the last,
    // above the mission's box and below the list.
    EXPECT_TRUE(summary->text().endsWith(" as the preview plays it")) << summary->text().toStdString();
    EXPECT_LE(summary->sizeHint().height(), summary->height());
    EXPECT_LT(summary->geometry().bottom(), check->findChild<QWidget*>("txtMission")->geometry().top());
    auto* findings = check->findChild<QTreeWidget*>("lstFindings");
    EXPECT_LT(findings->geometry().bottom(), summary->geometry().top());
    EXPECT_EQ(findings->topLevelItemCount(), 0);

    // A source text the translation has no entry for yet, and a translated line with a break.
    std::string po = folder.read("Sample.pl.po");
    const std::string line = "msgstr \"Powodzenia, kapitanie. Bez odbioru.\"";
    po.replace(po.find(line), line.size(), "msgstr \"Powodzenia,\\nkapitanie.\"");
    folder.write("Sample.pl.po", po);
    doc().Actions[1].Text = "Scouts report that the bridge still stands.";
    emit window.documentChanged();
    ASSERT_EVENTUALLY_EQ(findings->topLevelItemCount(), 2, 5000);
    EXPECT_TRUE(findings->topLevelItem(0)->text(0).startsWith("2: Dialogue (THOMAS"));
    EXPECT_TRUE(findings->topLevelItem(0)->text(1).startsWith("The translation file has no entry"));
    EXPECT_TRUE(findings->topLevelItem(1)->text(0).endsWith("(Sample.pl.po:" +
                                                          QString::number(1 + std::count(po.begin(), po.begin() + static_cast<long>(po.find("msgstr \"Powodzenia,")), '\n')) +
                                                          ")"))
        << findings->topLevelItem(1)->text(0).toStdString();
}

// The summary names the translation by its file, as the list does, so that its line shows whole
// wherever the project lies.
TEST_F(Translations, TheCheckWindowsSummaryShowsTheTranslationsLineWholeInADeepFolder)
{
    const std::string deep = "missions of the second campaign/the river crossings/";
    for (const char* name : {"Sample.brf", "Sample.pl.po"}) {
        std::filesystem::create_directories(folder.path() / deep);
        std::filesystem::copy_file(folder.path() / name, folder.path() / deep / name);
    }
    window.openProject(folder.file(deep + "Sample.brf"));
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    chooseMenu("&Briefing", "Check");
    QWidget* check = topLevel("frmCheck");
    ASSERT_NE(check, nullptr);
    auto* summary = check->findChild<QLabel*>("lblSummary");
    EXPECT_TRUE(summary->text().contains("\nTranslation: Sample.pl.po (pl, code page 1250): 15 of 15 texts translated\n"))
        << summary->text().toStdString();
    EXPECT_LE(summary->sizeHint().width(), summary->width());
}

#ifdef VELTRIN_HAVE_SPELLING
// The check spells a translation in its own language: the PO file's, not the source's.
TEST_F(Translations, TheCheckWindowSpellsTheChosenTranslationInItsLanguage)
{
    std::string po = folder.read("Sample.pl.po");
    const std::string line = "Wyruszamy o \xC5\x9B" "wicie.";
    po.replace(po.find(line), line.size(), "Wyruszamy o \xC5\x9B" "wicei.");
    folder.write("Sample.pl.po", po);
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    chooseMenu("&Briefing", "Check");
    QWidget* check = topLevel("frmCheck");
    ASSERT_NE(check, nullptr);
    auto* findings = check->findChild<QTreeWidget*>("lstFindings");
    ASSERT_EVENTUALLY_EQ(findings->topLevelItemCount(), 1, 5000);
    EXPECT_EQ(findings->topLevelItem(0)->text(1).toStdString(),
              "The word \"\xC5\x9B" "wicei\" is not in the pl_PL dictionary; correct it, or add it to the "
              "project's word list if it is meant.");
}
#endif

TEST_F(Translations, ThePreviewPlaysTheLanguageChosenInItsBoxInItsCodePage)
{
    chooseMenu("&Briefing", "Preview");
    auto* preview = qobject_cast<frmPreview*>(topLevel("frmPreview"));
    ASSERT_NE(preview, nullptr);
    auto* box = preview->findChild<QComboBox*>("cboLanguage");
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "Source");
    const auto row = [&](int r) {
        return preview->findChild<QListView*>("lstTimeline")->model()->index(r, 0).data().toString();
    };
    EXPECT_TRUE(row(3).contains("Captain, the enemy")) << row(3).toStdString();

    box->setCurrentIndex(2);
    emit box->activated(2);
    preview = qobject_cast<frmPreview*>(topLevel("frmPreview"));
    ASSERT_NE(preview, nullptr);
    // Windows-1250's ó and ł, shown as the letters they are.
    EXPECT_TRUE(row(3).contains(QString::fromUtf8("Kapitanie, wróg wycofał się"))) << row(3).toStdString();
    EXPECT_EQ(preview->findChild<QComboBox*>("cboLanguage")->currentText(), "Polski (Sample.pl.po)");
    EXPECT_EQ(window.windowTitle(), "Sample.brf - Polski (Sample.pl.po)[*] - " + QString(ProgramTitle));
}

// The preview's box plays the language it shows, also when a translation has come beside the
// project since it was filled: a new one sorting before it once made the box play its neighbour.
TEST_F(Translations, ThePreviewsBoxPlaysTheLanguageItShowsAfterANewTranslation)
{
    chooseMenu("&Briefing", "Preview");
    auto* preview = qobject_cast<frmPreview*>(topLevel("frmPreview"));
    ASSERT_NE(preview, nullptr);
    auto* box = preview->findChild<QComboBox*>("cboLanguage");
    ASSERT_EQ(box->count(), 3);
    platform.entries.push_back("cs");
    chooseMenu("&Briefing", "New Translation...");
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "Sample.cs.po"));

    const int polish = box->findText("Polski (Sample.pl.po)");
    ASSERT_GE(polish, 0);
    box->setCurrentIndex(polish);
    emit box->activated(polish);
    preview = qobject_cast<frmPreview*>(topLevel("frmPreview"));
    ASSERT_NE(preview, nullptr);
    const QString row = preview->findChild<QListView*>("lstTimeline")->model()->index(3, 0).data().toString();
    EXPECT_TRUE(row.contains(QString::fromUtf8("Kapitanie, wróg wycofał się"))) << row.toStdString();
    EXPECT_EQ(window.windowTitle(), "Sample.brf - Polski (Sample.pl.po)[*] - " + QString(ProgramTitle));
}

// The preview of the open briefing plays the language chosen under Briefing > Language too, in
// that language's code page, and says so in its box: before, it went on with the language it was
// opened in until an edit, which then played the new language's texts in the old code page.
TEST_F(Translations, ThePreviewFollowsTheLanguageChosenInTheMenu)
{
    chooseMenu("&Briefing", "Language", "Deutsch (Sample.de.po)");
    chooseMenu("&Briefing", "Preview");
    auto* preview = qobject_cast<frmPreview*>(topLevel("frmPreview"));
    ASSERT_NE(preview, nullptr);
    const auto row = [&](int r) {
        return preview->findChild<QListView*>("lstTimeline")->model()->index(r, 0).data().toString();
    };
    auto* box = preview->findChild<QComboBox*>("cboLanguage");
    ASSERT_EQ(box->currentText(), "Deutsch (Sample.de.po)");
    ASSERT_TRUE(row(3).contains("Hauptmann")) << row(3).toStdString();

    const struct {
        const char* item;
        QString text;
    } cases[] = {
        {"Polski (Sample.pl.po)", QString::fromUtf8("Kapitanie, wróg wycofał się")},
        {"Source", "Captain, the enemy"},
        {"Deutsch (Sample.de.po)", "Hauptmann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        chooseMenu("&Briefing", "Language", c.item);
        EXPECT_EQ(box->currentText(), c.item);
        EXPECT_TRUE(row(3).contains(c.text)) << row(3).toStdString();
        // And an edit afterwards plays the same language in the same code page.
        doc().TerrainText += "x";
        emit window.documentChanged();
        preview->retimeNow();
        EXPECT_EQ(box->currentText(), c.item);
        EXPECT_TRUE(row(3).contains(c.text)) << row(3).toStdString();
    }
}

TEST_F(Translations, CompileWritesTheChosenLanguageWithTheSameScript)
{
    const auto compile = [&] {
        platform.entries.push_back("Sample");
        platform.answers.push_back(Answer::Yes);
        chooseMenu("&File", "Compile", "Briefing");
        return std::pair{folder.read("missions/Sample/SampleBriefing.ms2"),
                         folder.read("missions/Sample/SampleBriefing.loc")};
    };
    const auto [script, table] = compile();
    chooseMenu("&Briefing", "Language", "Polski (Sample.pl.po)");
    const auto [polishScript, polishTable] = compile();
    EXPECT_EQ(polishScript, script);
    EXPECT_TRUE(polishTable.starts_with("0\tKapitanie, wr\xF3g wycofa\xB3 si\xEA")) << polishTable;
    // The two questions of the two compiles and no failure.
    EXPECT_EQ(platform.texts(), (std::vector<std::string>{"Single Player?", "Single Player?"}));
}

TEST_F(Translations, UpdateAndNewTranslationWriteTheFilesAndTellWhatTheyDid)
{
    chooseMenu("&Briefing", "Update Translations");
    EXPECT_EQ(platform.texts(), std::vector<std::string>{"The translations are up to date."});

    platform.entries.push_back("cs");
    chooseMenu("&Briefing", "New Translation...");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Sample.cs.po"));
    EXPECT_EQ(languagesListed().size(), 4);

    const std::string german = folder.read("Sample.de.po");
    platform.entries.push_back("de");
    chooseMenu("&Briefing", "New Translation...");
    EXPECT_EQ(platform.texts().back(),
              folder.file("Sample.de.po") + ": the translation exists already; Update Translations brings it up to date");
    EXPECT_EQ(folder.read("Sample.de.po"), german);

    doc().Actions[9].Text = "Good luck, Captain. Cole out!";
    chooseMenu("&Briefing", "Update Translations");
    EXPECT_EQ(platform.texts().back(), "Written:\nSample.pot\nSample.cs.po\nSample.de.po\nSample.pl.po");
    EXPECT_NE(folder.read("Sample.de.po").find("#| msgid \"Good luck, Captain. Cole out.\""), std::string::npos);
}

// A file that cannot be written stops the update; the message names what was written before it
// rather than saying that nothing was changed.
TEST_F(Translations, AnUpdateStoppedByAFileThatCannotBeWrittenTellsWhatItWroteBefore)
{
    doc().Actions[9].Text = "Good luck, Captain. Cole out!";
    const struct {
        int failingRename;
        std::string told;
    } cases[] = {
        {1, "Sample.pot: the file cannot be written\nNo translation file was changed."},
        {3, "Sample.pl.po: the file cannot be written\nWritten before that:\nSample.pot\nSample.de.po"},
    };
    const std::string german = folder.read("Sample.de.po");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingRename);
        folder.write("Sample.de.po", german);
        filefaults::failNth(filefaults::Operation::Rename, c.failingRename);
        chooseMenu("&Briefing", "Update Translations");
        filefaults::reset();
        ASSERT_FALSE(platform.texts().empty());
        EXPECT_EQ(platform.texts().back(), folder.file("") + c.told);
    }
}

}  // namespace
