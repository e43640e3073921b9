// The editor at its limits: a full briefing of 256 actions whose every text is 64 KB, with
// mission texts of 10 MB, opened, every action shown in the window, the list rebuilt, saved and
// compiled, each step giving exactly the document's bytes.
#include "compile/briefingscript.h"
#include "compile/compilecommands.h"
#include "compile/diary.h"
#include "compile/mapdescription.h"
#include "projectfile/projectfile.h"
#include "support/largebriefing.h"
#include "support/mainwindow.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"
#include "ui/textboxes.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using FullSize = MainWindowTest;

// The entry of an action as the list builds it, before it is cut to what the list can show.
QString wholeEntry(const BriefingAction& a)
{
    switch (a.Flavor) {
    case FlavorDialogue:
        return fromCp1252("Dialogue (" + a.Cut + ", " + a.Text + ")");
    case FlavorObjective:
        return fromCp1252("Objective (" + a.Caption + ", " + std::to_string(a.X) + ", " +
                          std::to_string(a.Y) + ")");
    default:
        return fromCp1252("Wait (" + std::to_string(a.Timer) + " seconds)");
    }
}

}  // namespace

TEST_F(FullSize, OpenShowEveryActionRebuildSaveAndCompileAll)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    const BriefingDocument full = fullSizeBriefing();
    ASSERT_TRUE(SaveBriefing(full, platform, "full.brf"));
    const std::string file = dir.read("full.brf");
    ASSERT_GT(file.size(), 100u << 20);

    ASSERT_EQ(LoadBriefing(doc(), platform, "full.brf"), LoadOutcome::Loaded);
    EXPECT_TRUE(doc() == full);
    window.ListActions();

    // Entries of long texts are cut to their start, which is all the list can show of them.
    ASSERT_EQ(list()->count(), 256);
    for (int i = 0; i < 256; ++i) {
        const QString entry = list()->item(i)->text();
        const QString whole = wholeEntry(full.Actions[i]);
        if (whole.size() <= 1000) {
            EXPECT_EQ(entry, whole) << i;
        } else {
            EXPECT_EQ(entry.size(), 1000) << i;
            EXPECT_EQ(entry.back(), QChar(0x2026)) << i;
            EXPECT_TRUE(whole.startsWith(entry.chopped(1))) << i;
        }
    }

    // Selecting each entry shows its action: the multi-line box whole, the one-line boxes a line's
    // worth of their start, read-only; showing stores nothing different.
    const auto showsStartOf = [this](const char* box, const std::string& whole) {
        QLineEdit* shown = line(box);
        return shown->isReadOnly() && shown->text().size() == LineBox::LineLength &&
               whole.starts_with(textFromWidget(shown->text()));
    };
    for (int i = 0; i < 256; ++i) {
        list()->setCurrentRow(i);
        ASSERT_EQ(doc().CurAction, i);
        const BriefingAction& a = full.Actions[i];
        EXPECT_TRUE(showsStartOf("txtCaption", a.Caption)) << i;
        EXPECT_EQ(textFromWidget(lines("txtText")->toPlainText()), a.Text) << i;
        EXPECT_TRUE(showsStartOf("txtCut", a.Cut)) << i;
        EXPECT_TRUE(showsStartOf("txtSound", a.Sound)) << i;
        EXPECT_EQ(line("txtTimer")->text().toStdString(), std::to_string(a.Timer)) << i;
    }
    EXPECT_TRUE(showsStartOf("txtTerrain", full.TerrainText));
    EXPECT_EQ(textFromWidget(missionBox("txtDescription")->toPlainText()), full.DescriptionText);
    EXPECT_EQ(textFromWidget(missionBox("txtVictory")->toPlainText()), full.VictoryText);
    EXPECT_EQ(textFromWidget(missionBox("txtDefeat")->toPlainText()), full.DefeatText);

    const QStringList shown = entries();
    window.ListActions();
    EXPECT_EQ(entries(), shown);
    EXPECT_EQ(doc().CurAction, 255);
    BriefingDocument expected = full;
    expected.CurAction = 255;
    EXPECT_TRUE(doc() == expected);

    ASSERT_TRUE(SaveBriefing(doc(), platform, "again.brf"));
    EXPECT_TRUE(dir.read("again.brf") == file);

    writeMissionInputs(dir, "missions/M/", "M");
    EXPECT_TRUE(compileMission(doc(), platform, CompileTarget::All, "M", dir.file("missions/M/")));
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(platform.busy);
    const BriefingScript script = buildBriefingScript(full);
    EXPECT_TRUE(dir.read("missions/M/MBriefing.ms2") == script.script);
    EXPECT_TRUE(dir.read("missions/M/MBriefing.loc") == script.table);
    EXPECT_TRUE(dir.read("missions/M/M.tem") ==
                buildMapDescription(MissionTitle, full.TerrainText, MissionDistance,
                                    full.DescriptionText));
    EXPECT_TRUE(dir.read("missions/M/M.dsc") == buildDiary(full.VictoryText, full.DefeatText));
}
