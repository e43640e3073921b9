// The map description: the readers of the name and environment files, the file byte for byte,
// and the messages of its writer in their order.
#include <gtest/gtest.h>

#include <optional>

#include "compile/mapdescription.h"
#include "platform/textfile.h"
#include "support/compileboxes.h"
#include "support/messages.h"
#include "support/scriptedplatform.h"
#include "support/tempfolder.h"

using namespace veltrin;
using veltrin::testing::expectCompileMessages;
using veltrin::testing::ScriptedPlatform;
using veltrin::testing::TempFolder;

namespace {

const std::string& NameMessage = veltrin::testing::message::NameUnavailable;
const std::string& EnvironmentMessage = veltrin::testing::message::EnvironmentUnavailable;

// Lines "v<from>" to "v<to>", each a counted item.
std::string counted(int from, int to)
{
    // Each item carries its own line end, so results can be joined or followed by a last item:
    // `counted(1, 2)` gives `v1\r\nv2\r\n`. With `from` above `to` the text is empty.
    std::string lines;
    for (int i = from; i <= to; ++i)
        lines += "v" + std::to_string(i) + "\r\n";
    return lines;
}

}  // namespace

TEST(MapDescription, NameTextIsTheFirstItem)
{
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> name;
    };
    // An empty name and no name are different answers. An empty first line is an item, so the name
    // is there and empty; an empty file, blanks alone or an open quote give no item and so no
    // name.
    const Case cases[] = {
        {"plain", "Greywater Crossing\r\nsecond line\r\n", "Greywater Crossing"},
        {"no line end", "Greywater", "Greywater"},
        {"comma ends it", "Greywater, Crossing\r\n", "Greywater"},
        {"quotes dropped, comma kept", "\"Greywater, Crossing\"\r\n", "Greywater, Crossing"},
        {"blanks around an unquoted name", "  Greywater   \r\n", "Greywater"},
        {"empty first line", "\r\nGreywater\r\n", ""},
        {"empty file", "", std::nullopt},
        {"blanks only", "   ", std::nullopt},
        {"quote never closed", "\"Greywater\r\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNameText(c.file), c.name) << c.what;
}

TEST(MapDescription, EnvironmentValueIsThe21stCountedItem)
{
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::string> value;
    };
    // Comments and empty parts are skipped part by part, not line by line. In `// fog, red` only
    // the first part is a comment, so `red` is item 1 and `counted(2, 21)` brings `v21` to place
    // 21. In `// fog, // red` neither part counts, so the lines must start at `v1`. A quote left
    // open after ten items ends the reading, however many lines follow it.
    const Case cases[] = {
        {"21 lines", counted(1, 21) + counted(22, 30), "v21"},
        {"20 lines", counted(1, 20), std::nullopt},
        {"empty file", "", std::nullopt},
        {"last item without a line end", counted(1, 20) + "1800.0", "1800.0"},
        {"comments and empty lines anywhere",
         "// header\r\n\r\n" + counted(1, 10) + "\r\n\r\n//x\r\n   // indented\r\n" + counted(11, 20) +
             "\r\n// last\r\nvalue\r\n",
         "value"},
        {"20 counted among comments", "// a\r\n" + counted(1, 10) + "\r\n// b\r\n" + counted(11, 20),
         std::nullopt},
        {"one item per comma-separated part",
         "v1,v2,v3,v4,v5,v6,v7,v8,v9,v10\r\nv11,v12,v13,v14,v15,v16,v17,v18,v19,v20,v21,v22\r\n",
         "v21"},
        {"empty parts between commas", "v1,,v2,,,\r\n" + counted(3, 20) + ",,v21\r\n", "v21"},
        {"comment part behind a comma counts",
         "// fog, red\r\n" + counted(2, 21), "v21"},
        {"comment part behind a comma that is a comment itself",
         "// fog, // red\r\n" + counted(1, 21), "v21"},
        {"single slash counts", counted(1, 20) + "/ half\r\n", "/ half"},
        {"quoted item with commas is one", counted(1, 20) + "\"a, b, c\"\r\n", "a, b, c"},
        {"blanks before a comma are not part of the item", counted(1, 20) + "12    , 13\r\n", "12"},
        {"quote never closed before the 21st", counted(1, 10) + "\"open\r\n" + counted(11, 21),
         std::nullopt},
        {"lone LF line ends", "// a\n\nv1\n" + std::string("v2\nv3\nv4\nv5\nv6\nv7\nv8\nv9\nv10\n") +
                                  "v11\nv12\nv13\nv14\nv15\nv16\nv17\nv18\nv19\nv20\nlf\n",
         "lf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readEnvironmentValue(c.file), c.value) << c.what;
}

TEST(MapDescription, FileByteForByte)
{
    struct Case {
        const char* what;
        std::string name, terrain, value, description, file;
    };
    // The value is cut to its first seven characters, not rounded: `1800.0000000` becomes
    // `1800.00`, while `250` stays as it is. Terrain blanks are kept behind the two of the label.
    // A description that ends in a line break keeps it, so the two line ends added after it make
    // three in a row.
    const Case cases[] = {
        {"plain", "Greywater Crossing", "River valley", "1800", "Hold the bridge.",
         "Greywater Crossing\r\n\r\nTerrain:  River valley\r\n1800 meters\r\n\r\n"
         "Hold the bridge.\r\n\r\n"},
        {"everything empty", "", "", "", "", "\r\n\r\nTerrain:  \r\n meters\r\n\r\n\r\n\r\n"},
        {"three characters", "N", "T", "250", "D", "N\r\n\r\nTerrain:  T\r\n250 meters\r\n\r\nD\r\n\r\n"},
        {"seven characters", "N", "T", "1800.00", "D",
         "N\r\n\r\nTerrain:  T\r\n1800.00 meters\r\n\r\nD\r\n\r\n"},
        {"twelve characters give seven", "N", "T", "1800.0000000", "D",
         "N\r\n\r\nTerrain:  T\r\n1800.00 meters\r\n\r\nD\r\n\r\n"},
        {"multi-line description, own line break", "N", "  T  ", "1", "one\r\ntwo\r\n",
         "N\r\n\r\nTerrain:    T  \r\n1 meters\r\n\r\none\r\ntwo\r\n\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildMapDescription(c.name, c.terrain, c.value, c.description), c.file) << c.what;
}

namespace {

BriefingDocument missionTexts()
{
    // Only the two texts that the expected files show are set. The name and the distance come from
    // the mission's files, not from the document.
    BriefingDocument d;
    d.TerrainText = "River valley";
    d.DescriptionText = "Two roads meet\r\nat the bridge.";
    return d;
}

}  // namespace

TEST(CompileTEM, WritesTheFileFromBothInputsWithoutAMessage)
{
    TempFolder dir;
    dir.write("FordName.txt", "\"Greywater Crossing\"\r\n");
    // The comment line does not count, so the twenty lines bring the distance to place 21. Its
    // eleven characters come out as `1800.00` in the written file.
    dir.write("Ford.env", "// distance last\r\n" + counted(1, 20) + "1800.000000\r\n");
    ScriptedPlatform platform;
    EXPECT_TRUE(CompileTEM(missionTexts(), platform, "Ford", dir.str() + "/"));
    EXPECT_EQ(dir.read("Ford.tem"), "Greywater Crossing\r\n\r\nTerrain:  River valley\r\n"
                                    "1800.00 meters\r\n\r\nTwo roads meet\r\nat the bridge.\r\n\r\n");
    EXPECT_TRUE(platform.boxes.empty());
    // The busy state is entered once and, as the next check shows, left again before the call
    // returns.
    EXPECT_EQ(platform.busyCount, 1);
    EXPECT_FALSE(platform.busy);
    // The three entries are the two inputs and `Ford.tem`.
    EXPECT_EQ(dir.entryCount(), 3u);  // no temporary file left
}

TEST(CompileTEM, InputsThatCannotBeHadAreReportedInOrderAndLeftOut)
{
    struct Case {
        const char* what;
        std::optional<std::string> nameFile, environmentFile;
        std::vector<std::string> messages;
        std::string tem;
    };
    const std::string env = counted(1, 21);
    // The expected files are put together from these fixed parts, so a row spells out only what
    // changes: the name at the top and the value before ` meters`.
    const std::string tail = "Terrain:  River valley\r\n";
    const std::string description = "\r\nTwo roads meet\r\nat the bridge.\r\n\r\n";
    // An empty name file and an empty first line give the same bytes in `Ford.tem`, but only the
    // empty file brings a message, since an empty first line is a valid empty name. When both
    // inputs fail, the name's message comes first.
    const Case cases[] = {
        {"no name file", std::nullopt, env, {NameMessage},
         "\r\n\r\n" + tail + "v21 meters\r\n" + description},
        {"empty name file", "", env, {NameMessage}, "\r\n\r\n" + tail + "v21 meters\r\n" + description},
        {"empty first line of the name file", "\r\nlater\r\n", env, {},
         "\r\n\r\n" + tail + "v21 meters\r\n" + description},
        {"no environment file", "Ford", std::nullopt, {EnvironmentMessage},
         "Ford\r\n\r\n" + tail + " meters\r\n" + description},
        {"20 counted items", "Ford", counted(1, 20), {EnvironmentMessage},
         "Ford\r\n\r\n" + tail + " meters\r\n" + description},
        {"both missing", std::nullopt, std::nullopt, {NameMessage, EnvironmentMessage},
         "\r\n\r\n" + tail + " meters\r\n" + description},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row keeps the inputs and the `Ford.tem` of one row from standing
        // in for those of the next.
        TempFolder dir;
        // No value means the file is not created at all, while an empty string creates a file of
        // no bytes. The rows need both cases.
        if (c.nameFile)
            dir.write("FordName.txt", *c.nameFile);
        if (c.environmentFile)
            dir.write("Ford.env", *c.environmentFile);
        ScriptedPlatform platform;
        // The result is true exactly when the row expects no message. A false result does not mean
        // that nothing was written: the file is compared below in either case.
        EXPECT_EQ(CompileTEM(missionTexts(), platform, "Ford", dir.str() + "/"), c.messages.empty());
        expectCompileMessages(platform, c.messages);
        EXPECT_EQ(dir.read("Ford.tem"), c.tem);
    }
}

TEST(CompileTEM, InputThatIsAFolderIsAnInputFailure)
{
    TempFolder dir;
    // Writing a file below `FordName.txt` makes that name a folder, so the path exists but cannot
    // be read as a text file. The same is done for the environment file.
    dir.write("FordName.txt/inside", "x");
    dir.write("Ford.env/inside", "x");
    ScriptedPlatform platform;
    EXPECT_FALSE(CompileTEM(missionTexts(), platform, "Ford", dir.str() + "/"));
    expectCompileMessages(platform, {NameMessage, EnvironmentMessage});
    // Failed inputs do not hold back the output, which is still written without them.
    EXPECT_TRUE(dir.exists("Ford.tem"));
}

TEST(CompileTEM, SampleMissionFilesGiveTheirNameAndDistance)
{
    const std::string folder = VELTRIN_SAMPLES_DIR "/missions/Sample/";
    const auto name = readWholeFile(folder + "SampleName.txt");
    const auto env = readWholeFile(folder + "Sample.env");
    // Both results are dereferenced below, so the test has to stop here if either file could not
    // be read.
    ASSERT_TRUE(name && env);
    EXPECT_EQ(readNameText(*name), "Greywater Crossing");
    // The reader hands back the whole item. The cut to seven characters belongs to
    // `buildMapDescription`, so it does not show here.
    EXPECT_EQ(readEnvironmentValue(*env), "1800.000000");
    // The sample is kept in the game's line ends.
    for (const std::string* bytes : {&*name, &*env})
        for (std::size_t at = bytes->find('\n'); at != std::string::npos; at = bytes->find('\n', at + 1))
            ASSERT_TRUE(at > 0 && (*bytes)[at - 1] == '\r') << "bare LF at " << at;
}
