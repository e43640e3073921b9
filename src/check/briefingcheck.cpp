// The rules of the briefing check. Each rule asks the compilers' own pieces (the face table, the
// mission folder, the readers of the mission's files) so that the check and the files agree.
#include "check/briefingcheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <map>
#include <set>
#include <unordered_map>

#include "check/checkformats.h"
#include "check/checkreport.h"
#include "compile/briefingscript.h"
#include "compile/mapdescription.h"
#include "compile/missionfolder.h"
#include "platform/cp1252.h"
#include "platform/unicode.h"
#include "platform/filenames.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "preview/briefingpreview.h"
#include "preview/previewfiles.h"
#include "projectfile/projectfile.h"
#include "voices/soundstate.h"

namespace veltrin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view LineBreaks = "\r\n";
// Marker centres closer than this overlap on the map.
constexpr int MarkerSpacing = 16;

bool hasLineBreak(std::string_view text) { return text.find_first_of(LineBreaks) != text.npos; }

// An empty text passes as well, so callers that treat blank and empty differently test for empty
// themselves.
bool blankOnly(std::string_view text, std::string_view blanks)
{
    return text.find_first_not_of(blanks) == text.npos;
}

// A control character that is not part of a line break: the string table carries it unchanged.
bool hasControlCharacter(std::string_view text)
{
    for (const char c : text) {
        // Where plain char is signed, bytes from 0x80 up would be negative and pass as below 32;
        // the cast keeps letters beyond ASCII from being taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 && c != '\r' && c != '\n')
            return true;
    }
    return false;
}

std::string upperCase(std::string text)
{
    // Only a to z change. Letters beyond ASCII keep their bytes, so the result depends on neither
    // the locale nor the code page of the text.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string withoutBlanks(std::string_view text)
{
    // Blanks inside the text go too, not just those at its ends: "A B " becomes "AB".
    std::string out;
    for (const char c : text)
        if (Blanks.find(c) == Blanks.npos)
            out += c;
    return out;
}

std::string withoutFolder(std::string_view text)
{
    // Everything up to the last slash of either kind goes, so "a/b\c" gives "c"; a text that ends
    // in a slash gives an empty name.
    const auto slash = text.find_last_of("\\/");
    return std::string(slash == text.npos ? text : text.substr(slash + 1));
}

// Whether any line of a text, split where the item reader would split it, passes the test; no
// line is kept, so a text of millions of line breaks costs nothing more.
template <typename Test>
bool anyLine(std::string_view text, Test&& test)
{
    // The text after the last break is tested too, even when it is empty: "a\r\n" gives the lines
    // "a" and "", and an empty text gives one empty line. This differs from LineCursor, which
    // opens no line after a closing break.
    std::size_t start = 0;
    while (true) {
        const auto end = text.find_first_of(LineBreaks, start);
        if (test(text.substr(start, end == text.npos ? text.npos : end - start)))
            return true;
        if (end == text.npos)
            return false;
        // A CR LF pair is stepped over as one break. Counted as two, it would put an empty line
        // between each two lines of a Windows text.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    // A text of blanks only has no first character to start from; without this return, substr
    // would be given npos as its start and throw.
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A text as a sentence shows it: on one line (control characters as escapes, so that a finding
// stays one line of the compiler form) and, beyond a few words, cut short.
std::string shown(std::string_view text, std::size_t limit = std::string_view::npos)
{
    // The cut is made on the raw bytes before control characters are escaped, so an escape is not
    // cut in half, though the result may be longer than the limit. With the default limit, npos,
    // nothing is cut and no dots are added.
    return onOneLine(text.substr(0, limit)) + (limit < text.size() ? "..." : "");
}

std::string inQuotes(std::string_view text) { return "\"" + shown(text, 40) + "\""; }

// A line quoted around the byte where it stops agreeing with another: a few bytes before it,
// and as many after as a sentence can hold.
std::string excerptFrom(std::string_view line, std::size_t differs)
{
    constexpr std::size_t Before = 12;
    // A difference at byte 30 starts the excerpt at byte 18, with dots in front; one at byte 12 or
    // earlier starts it at the line's beginning, without dots. Of the 40 bytes shown, at most 12
    // lie before the difference.
    const std::size_t start = differs > Before ? differs - Before : 0;
    return "\"" + std::string(start > 0 ? "..." : "") + shown(line.substr(start), 40) + "\"";
}

// Reads a text line by line where the item reader splits lines (CR LF, a lone LF, a lone CR);
// the line break closing the text opens no line of its own.
class LineCursor {
public:
    // Keeps only a view, and the lines it hands out are views as well, so the text has to outlive
    // both the cursor and its lines.
    explicit LineCursor(std::string_view text) : text_(text) {}
    std::optional<std::string_view> next()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        const auto end = text_.find_first_of(LineBreaks, pos_);
        const std::string_view line = text_.substr(pos_, end == text_.npos ? text_.npos : end - pos_);
        // For "a\r\nb" the position goes from 0 to 3 and then to 4, the size, where the next call
        // returns no value. That is distinct from an empty line, which is returned as an empty
        // view.
        pos_ = end == text_.npos ? text_.size() : end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view withoutTrailingBlanks(std::string_view line)
{
    const auto last = line.find_last_not_of(Blanks);
    return last == line.npos ? std::string_view{} : line.substr(0, last + 1);
}

// A text that is well-formed UTF-8 with at least one character beyond ASCII: typed or converted
// as UTF-8, where the game reads Windows-1252.
bool looksLikeUtf8(std::string_view text)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 marks a malformed sequence, and one such place settles the matter:
        // accented letters in Windows-1252 rarely form valid UTF-8 all through a text. Plain ASCII
        // reads the same both ways, so it must not count as UTF-8; hence the separate multiByte
        // flag.
        const std::size_t length = utf8CharacterLength(text.substr(i));
        if (length == 0)
            return false;
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

// The UTF-8 text in Windows-1252, '?' for a character it cannot hold.
std::string cp1252OfUtf8(std::string_view text)
{
    // Needs well-formed UTF-8: the lead byte alone decides how many bytes are read, with no check
    // against the end of the text. checkEncoding calls it only after looksLikeUtf8 has accepted
    // the same text.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. For é, C3 A9, the lead gives 3 and the next byte 0x29, so the point is 3 *
        // 64 + 41 = 233, U+00E9.
        char32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp1252ByteOf(point).value_or('?');
        i += length;
    }
    return out;
}

// Holds the state of one check and is used once: run and runOnFile move the findings out at their
// end. The mission rules come first and leave behind the folder, the sound counts and the line
// times that the action rules read. With a translation, the document's texts are bytes of the
// translation's code page rather than Windows-1252, so whatever decodes or quotes them has to go
// through codePointOf or t_. The document and the translation are referred to, not owned, and must
// outlive the checker.
class Checker {
public:
    explicit Checker(const BriefingDocument& document, const TranslatedDocument* translated = nullptr)
        : d_(document), t_(translated)
    {
    }

    std::vector<Finding> runOnFile(std::string_view projectFile)
    {
        // Only the comparison with the file runs here. No mission, action or text rule is applied
        // and no summary is made.
        checkProjectFile(projectFile);
        return std::move(result_.findings);
    }

    CheckResult run(const std::optional<Mission>& mission, std::optional<std::string_view> projectFile,
                    const WordSpeller* speller)
    {
        if (projectFile)
            checkProjectFile(*projectFile);
        // An empty mission name is treated like no mission. folder_ then stays empty and
        // lineTimes_ has no entries, which silences the rules on sound files and reading times
        // instead of making them report everything as missing.
        if (mission && !mission->name.empty()) {
            checkMission(*mission);
            // Runs even when checkMission stopped early, for instance at a missing mission folder,
            // since the preview looks for sounds through its own list of folders. It must come
            // before checkActions, which reads the times through checkReadingTime.
            timeLines(*mission);
        }
        checkActions();
        checkMissionTexts();
        if (speller)
            checkSpelling(*speller);
        if (t_)
            checkTranslationFile();
        // Comes last because it counts the findings by severity; a rule run after it would be
        // missing from the totals.
        summarise();
        return std::move(result_);
    }

private:
    void add(Severity severity, Where where, std::string rule, std::string text, int lineInText = 0)
    {
        // The rule id should be one listed in Rules, where ruleInfo looks it up. lineInText counts
        // lines below the start of the field and is 0 for a finding about the whole field.
        result_.findings.push_back({severity, where, std::move(rule), std::move(text), lineInText});
    }

    // --- the project file as it was read ---

    // Saving what was loaded gives back the file's own lines, line ends and blanks at a line's end
    // aside (the reader passes over both). Where it does not, the file reads other than it was
    // written: a straight quote inside a text, more action lines than line 1 counts, a text
    // without its closing quote, or anything else a save would change.
    void checkProjectFile(std::string_view bytes)
    {
        // Kept in a variable because the cursor below only views it. Both texts are then read in
        // step, and the first line that differs ends the comparison: after a shifted line, every
        // later one would differ as well.
        const std::string saved = projectFileText(d_);
        LineCursor file(bytes), ours(saved);
        for (int line = 1;; ++line) {
            const auto f = file.next();
            const auto o = ours.next();
            // The saved text has ended, so what is left of the file is surplus. Blank lines are
            // skipped, and line is counted on so that the finding names the line on which the
            // first surplus text stands.
            if (!o) {
                // A text editor's line end after the last text is passed over, as is anything else.
                for (auto rest = f; rest; rest = file.next(), ++line)
                    if (!blankOnly(*rest, Blanks))
                        return fileDiffers(line, "holds " + excerptFrom(*rest, 0) +
                                                     " after the last mission text, which opening "
                                                     "passes over and a save drops");
                return;
            }
            // The file is shorter than a save would be. That is accepted only at the line where a
            // first-release file ends, as such a file has no mission texts and opening filled them
            // in.
            if (!f) {
                if (!firstReleaseEndsAt(line))
                    fileDiffers(line, "ends here, where a save writes " + excerptFrom(*o, 0));
                return;
            }
            const std::string_view a = withoutTrailingBlanks(*f);
            const std::string_view b = withoutTrailingBlanks(*o);
            if (a == b)
                continue;
            // A first-release file may end with empty lines or blanks after its action lines.
            if (firstReleaseEndsAt(line) && blankOnly(*f, Blanks)) {
                // Looks past the blank lines to the end of the file. If anything else follows,
                // this is no first-release file, and the difference is reported at the blank line
                // where it began, since line is not moved on.
                auto rest = file.next();
                while (rest && blankOnly(*rest, Blanks))
                    rest = file.next();
                if (!rest)
                    return;
            }
            // Finds the first byte that differs, so that both excerpts are cut around the same
            // place. When one line is the start of the other, this is the length of the shorter
            // one.
            std::size_t differs = 0;
            while (differs < a.size() && differs < b.size() && a[differs] == b[differs])
                ++differs;
            return fileDiffers(line, "holds " + excerptFrom(a, differs) + " where a save writes " +
                                         excerptFrom(b, differs));
        }
    }

    // The line on which a first-release file ends: the one after its action lines, with the four
    // placeholder texts that opening gave it.
    bool firstReleaseEndsAt(int line) const
    {
        // The line alone would not do: a newer file cut off at the same place ends there too. The
        // four texts tell the cases apart only as far as they still equal what opening fills in,
        // so all of them have to match.
        return line == ProjectFileLines(d_).line(Where::at(MissionText::Terrain)) &&
               d_.TerrainText == FirstReleaseTerrainText &&
               d_.DescriptionText == FirstReleaseDescriptionText && d_.VictoryText.empty() &&
               d_.DefeatText.empty();
    }

    void fileDiffers(int line, const std::string& what)
    {
        add(Severity::Error, Where::fileLine(line), "file-reads-otherwise",
            "The project file " + what +
                ", so from this line on it reads other than it was written and a save would change "
                "it (a straight quote inside a text, more action lines than line 1 counts, or a "
                "text without its closing quote do this); mend the file in a text editor before "
                "saving it.");
    }

    // --- the mission's name, folder and files ---

    // The mission's own findings name its folder and files in UTF-8, whatever the system's names.
    void checkMission(const Mission& m)
    {
        // Tested before anything touches the disk, since both names give folders that normally
        // exist and would pass the folder tests below.
        if (m.name == "." || m.name == "..") {
            // The folder it gives is no mission's own; what lies there says nothing of the mission.
            add(Severity::Error, Where::mission(), "mission-name-dots",
                "The mission name " + inQuotes(m.name) + " names " +
                    (m.name == "." ? "the missions folder itself" : "the folder that holds the missions folder") +
                    ", not a mission folder of its own, so Compile would write the briefing's files "
                    "there; rename the mission.");
            return;
        }
        // A name the compile commands refuse has no folder to look at.
        if (!checkMissionName(m.name))
            return;
        const std::string folder = MissionFolderFor(m.gameFolder, m.name, m.singlePlayer);
        std::error_code ec;
        const fs::file_status status = fs::status(folder, ec);
        // The type is looked at together with the error code, because the library may set the code
        // for a path that simply does not exist; that case belongs to the next test, with its own
        // advice.
        if (status.type() != fs::file_type::not_found && ec) {
            // A folder on the way that the user may not search hides the mission folder; it may
            // well be there.
            add(Severity::Error, Where::mission(), "mission-folder-unreachable",
                "The mission folder " + shownName(folder) + " cannot be reached (" + ec.message() +
                    "), so every Compile command will fail; give yourself access to the folders "
                    "on its way.");
            return;
        }
        if (!isFolder(folder)) {
            // Every file below would be missing too; the one error says it all.
            add(Severity::Error, Where::mission(), "mission-folder-missing",
                "The mission folder " + shownName(folder) +
                    " does not exist, so every Compile command will fail; create it with the "
                    "mission's name and environment files, or correct the mission name.");
            return;
        }
        // Set only once the folder is known to exist. The returns above leave it empty, and
        // checkDialogue takes that as the sign to skip the rules that look for sound files.
        folder_ = folder;
        // Does not end the mission checks: files already there can still be written over, and the
        // name and environment files can still be read.
        if (!canCreateFilesIn(folder))
            add(Severity::Warning, Where::mission(), "mission-folder-read-only",
                "The mission folder " + shownName(folder) +
                    " cannot be written, so Compile fails for each compiled file that is not "
                    "already there to be written over; make the folder writable.");
        soundFolders_ = soundFoldersOf(m, m.gameFolder);
        // Counts ahead of checkActions, because checkSoundNotInFolder has to know about the
        // dialogues after its own as well. A dialogue without a sound counts among the dialogues
        // but not among the sounds, so a single one is enough to make the set incomplete.
        for (int k = 0; k <= d_.LastAction; ++k) {
            const BriefingAction& a = d_.Actions[k];
            if (a.Flavor == FlavorDialogue) {
                ++dialogues_;
                if (!blankOnly(a.Sound, Blanks) && soundInFolder(a.Sound))
                    ++soundsInFolder_;
            }
        }

        const std::string namePath = nameFilePath(*folder_, m.name);
        const auto nameBytes = readWholeFile(namePath);
        // A file that cannot be read and one that yields no name end in the same warning, as the
        // map description lacks the name either way. Only a file with a readable first item goes
        // on to checkNameText.
        if (!nameBytes || !readNameText(*nameBytes))
            add(Severity::Warning, Where::mission(), "name-file-unreadable",
                "The name file " + shownName(namePath) +
                    " is missing, unreadable or empty, so the map description will lack the "
                    "mission's name; put the name on the first line of that file.");
        else
            checkNameText(namePath, *nameBytes);

        const std::string envPath = environmentFilePath(*folder_, m.name);
        const auto envBytes = readWholeFile(envPath);
        if (!envBytes) {
            add(Severity::Warning, Where::mission(), "environment-file-unreadable",
                "The environment file " + shownName(envPath) +
                    " is missing or unreadable, so the map description will lack the distance; "
                    "add the mission's environment file.");
        } else if (const EnvironmentItems items = readEnvironmentItems(*envBytes); !items.value) {
            // The number of items that were counted goes into the message, so that the user sees
            // how many are missing before the one that holds the distance.
            add(Severity::Warning, Where::mission(), "environment-too-short",
                "The environment file " + shownName(envPath) + " holds " +
                    std::to_string(items.counted) +
                    " counted items, fewer than the " + std::to_string(DistanceItem) +
                    " the distance is taken from, so the map description will lack the distance; "
                    "complete the file.");
        }
    }

    // The name is the file's first item: an empty first line gives an empty name, and a name
    // without quotes ends at its first comma.
    void checkNameText(const std::string& namePath, std::string_view bytes)
    {
        const std::string name = readNameText(bytes).value_or("");
        const std::string_view firstLine = bytes.substr(0, bytes.find_first_of(LineBreaks));
        // For a line of blanks only, find_first_not_of gives npos; min turns that into the line's
        // length, so the item is empty instead of substr throwing.
        const std::string_view item = firstLine.substr(std::min(firstLine.size(),
                                                                firstLine.find_first_not_of(Blanks)));
        // An unquoted first line Alpha, Bravo gives only Alpha and is reported. Alpha followed by
        // a comma and blanks is not, since nothing of the name is lost, and a quoted item may hold
        // commas.
        const auto comma = item.find(',');
        if (name.empty())
            add(Severity::Warning, Where::mission(), "name-file-empty-name",
                "The name file " + shownName(namePath) +
                    " gives an empty name, as its first item is empty, so the map description "
                    "will show no mission name; put the name on the first line of that file.");
        else if (!item.starts_with('"') && comma != item.npos &&
                 !blankOnly(item.substr(comma + 1), Blanks))
            add(Severity::Warning, Where::mission(), "name-file-cut-at-comma",
                "The name file " + shownName(namePath) + " begins " + inQuotes(item) + ", but only " +
                    inQuotes(name) +
                    ", up to its first comma, becomes the mission's name; put the whole name "
                    "between double quotes.");
    }

    // The compile commands' own test: a name Windows cannot hold as a folder is an error. A
    // leading blank Windows keeps, but it is easily missed. False for a refused name.
    bool checkMissionName(const std::string& name)
    {
        // A refused name ends the mission checks in checkMission, so the folder tests do not add
        // errors that follow from the name alone.
        if (const auto problem = missionNameProblemOf(name)) {
            add(Severity::Error, Where::mission(), "mission-name-character",
                "The mission name " + inQuotes(fileNameAsUtf8(name)) + " " + *problem +
                    ", so every Compile command refuses it; rename the mission.");
            return false;
        }
        // front needs a name that is not empty, which run makes sure of before it calls
        // checkMission.
        if (name.front() == ' ')
            add(Severity::Warning, Where::mission(), "mission-name-character",
                "The mission name " + inQuotes(fileNameAsUtf8(name)) +
                    " begins with a blank, which is easily missed in the folder's name; rename "
                    "the mission.");
        return true;
    }

    // A folder or file in a mission finding.
    static std::string shownName(const std::string& path) { return shown(fileNameAsUtf8(path)); }

    // As the game's file system finds it: letter case aside, either slash.
    bool soundInFolder(const std::string& sound) const
    {
        // Searches the mission folder alone, not the wider soundFolders_, so a sound that the game
        // finds elsewhere still counts as not in the folder. It needs folder_ to be set; the
        // callers see to that.
        return !locateFile(sound, SoundFolders{{*folder_}}).empty();
    }

    // --- the actions ---

    void checkActions()
    {
        // These two carry the face from one dialogue to the next. Objectives and waits between
        // them leave both unchanged.
        std::uint8_t face = 0;
        bool knownFaceBefore = false;
        for (int k = 0; k <= d_.LastAction; ++k) {
            const BriefingAction& a = d_.Actions[k];
            switch (a.Flavor) {
            case FlavorDialogue:
                // Called before the face is settled, so that a cut name the table lacks is
                // described with the face left by the dialogues before it. Settling first would
                // mix this dialogue's own cut into the answer.
                checkDialogue(k, a, face, knownFaceBefore);
                if (faceTableNumber(a.Cut))
                    knownFaceBefore = true;
                settleFace(a.Cut, face);
                checkReadingTime(k);
                checkTranslatedText(Field::of(k, ActionField::Text), "dialogue's text");
                break;
            case FlavorObjective:
                checkObjective(k, a);
                checkTranslatedText(Field::of(k, ActionField::Text), "objective's text");
                checkTranslatedText(Field::of(k, ActionField::Caption), "objective's caption");
                break;
            case FlavorWait:
                if (a.Timer <= 0)
                    add(Severity::Warning, Where::at(k, ActionField::Timer), "wait-not-positive",
                        "The wait is " + std::to_string(a.Timer) +
                            " seconds, so the game does not pause here; make it at least 1 second "
                            "or delete the action.");
                break;
            default:
                add(Severity::Error, Where::at(k, ActionField::Flavor), "unknown-kind",
                    "The action's kind is " + std::to_string(a.Flavor) +
                        ", which the compilers leave out of the script and the string table; make "
                        "it a dialogue, an objective or a wait.");
                break;
            }
        }
    }

    // A text that goes to the string table: one line, no control characters.
    void checkTableText(int k, ActionField field, const std::string& text, const char* what)
    {
        // The encoding is judged in addition to the two rules below, so one text can have several
        // findings. A line break counts as an error and is not reported again as a control
        // character, as hasControlCharacter passes over CR and LF.
        checkEncoding(Where::at(k, field), text, what);
        if (hasLineBreak(text))
            add(Severity::Error, Where::at(k, field), "line-break-in-string",
                std::string("The ") + what +
                    " holds a line break, so its string-table entry runs onto a line without a "
                    "number and every later entry is one line off; put it on one line.");
        if (hasControlCharacter(text))
            add(Severity::Warning, Where::at(k, field), "control-character",
                std::string("The ") + what +
                    " holds a tab or another control character, which goes into the string table "
                    "unchanged and which the game may show as a stray sign; remove it.");
    }

    void checkDialogue(int k, const BriefingAction& a, std::uint8_t face, bool knownFaceBefore)
    {
        checkTableText(k, ActionField::Text, a.Text, "dialogue's text");
        // Line breaks count as empty here, unlike for the cut name and the sound: a text of breaks
        // only has no spoken line, however many lines it spans.
        if (blankOnly(a.Text, " \t\r\n"))
            add(Severity::Warning, Where::at(k, ActionField::Text), "dialogue-without-text",
                "The dialogue has no text, so the game shows an empty line; write the spoken line "
                "or delete the action.");

        // Put together once for both the missing and the unknown cut name. With no known face so
        // far, the number is the one checkActions started from, 0.
        const std::string gets =
            "the game shows face " + std::to_string(face) +
            (knownFaceBefore ? ", that of the last dialogue before it with a known face"
                             : ", as no dialogue before it has a known face");
        if (blankOnly(a.Cut, Blanks)) {
            add(Severity::Warning, Where::at(k, ActionField::Cut), "dialogue-without-cut",
                "The dialogue has no cut name, so " + gets + "; enter the speaker's cut name.");
        } else if (!faceTableNumber(a.Cut)) {
            // Tries the mends from the smallest change up and offers the first that gives a known
            // name. For "pics\Jo n" the three candidates are "pics\Jon", "Jo n" and "Jon". Upper
            // case is for the message only; the lookup gets the candidate as it is.
            std::string mend = "use one of the cut names the game knows";
            const std::string bare = withoutBlanks(a.Cut);
            const std::string file = withoutFolder(a.Cut);
            const std::string both = withoutFolder(bare);
            if (faceTableNumber(bare))
                mend = "it matches " + inQuotes(upperCase(bare)) + " without its blanks, so remove them";
            else if (faceTableNumber(file))
                mend = "it matches " + inQuotes(upperCase(file)) + " without its folder, so remove the folder";
            else if (faceTableNumber(both))
                mend = "it matches " + inQuotes(upperCase(both)) +
                       " without its folder and blanks, so remove them";
            add(Severity::Warning, Where::at(k, ActionField::Cut), "unknown-face",
                "The cut name " + inQuotes(a.Cut) + " is not in the face table, so " + gets + "; " +
                    mend + ".");
        }
        if (hasLineBreak(a.Cut))
            add(Severity::Error, Where::at(k, ActionField::Cut), "line-break-in-script",
                "The cut name holds a line break, which splits its SHOWFACE line in the script; "
                "put it on one line.");

        if (hasLineBreak(a.Sound))
            add(Severity::Error, Where::at(k, ActionField::Sound), "line-break-in-script",
                "The sound holds a line break, which splits its SOUND line in the script; put it "
                "on one line.");
        // The three cases exclude one another: a blank name has no file to look for, and only a
        // file that was found has a recording to judge. Without a mission folder neither of the
        // last two applies, as a missing file could not be told from an unknown place.
        if (!a.Sound.empty() && blankOnly(a.Sound, Blanks))
            add(Severity::Warning, Where::at(k, ActionField::Sound), "blank-sound",
                "The sound is blanks only, so the script gets a SOUND line without a name; clear "
                "the sound or name its file.");
        else if (!a.Sound.empty() && folder_ && !soundInFolder(a.Sound))
            checkSoundNotInFolder(k, a);
        else if (!a.Sound.empty() && folder_)
            checkVoice(k, a);

        if (a.Slot > 2)
            add(Severity::Warning, Where::at(k, ActionField::Slot), "slot-out-of-range",
                "The dialogue's face slot is " + std::to_string(a.Slot) +
                    ", but the game has only the slots 0, 1 and 2; choose one of them.");
    }

    // When every other dialogue has its sound in the folder, the set is meant to be complete and
    // the missing one is very likely forgotten. A lone dialogue tells nothing of a set.
    void checkSoundNotInFolder(int k, const BriefingAction& a)
    {
        // This dialogue's own sound is missing, so the best possible count is one less than the
        // dialogues. With 5 dialogues, 4 sounds in the folder give a warning and 3 give a note. A
        // lone dialogue has a count of 0, which the first condition keeps from passing as 0 == 1 -
        // 1.
        const bool complete = soundsInFolder_ > 0 && soundsInFolder_ == dialogues_ - 1;
        add(complete ? Severity::Warning : Severity::Note, Where::at(k, ActionField::Sound),
            "sound-not-in-folder",
            "The sound file " + inQuotes(a.Sound) +
                " is not in the mission folder, so the game plays no sound here unless it "
                "finds the file elsewhere; copy it into " + shown(folderInCodePage()) +
                " or correct the name.");
    }

    // The mission folder in the code page of the checked texts, beside which a finding names it.
    std::string folderInCodePage() const
    {
        // The sound's name in the same sentence is in the code page of the checked texts. A path
        // left in Windows-1252 beside it would show wrong letters as soon as the report decodes
        // the sentence in a translation's code page.
        const std::string folder = fileNameAsCp1252(*folder_);
        return t_ ? recode(folder, sourceCodePage(), t_->codePage()) : folder;
    }

    // --- the recordings, given a mission ---

    void checkVoice(int k, const BriefingAction& a)
    {
        // Looks through all of soundFolders_, not just the mission folder, so the recording judged
        // is the one found in the order of those folders.
        const SoundState sound = soundState(a.Sound, soundFolders_);
        if (!sound.found())
            return;
        // The format comes first, and a file that fails it is judged no further. A scratch voice
        // gets its own warning and no remark on its length, since that take is to be replaced
        // anyway.
        if (!checkSoundFormat(k, a, sound))
            return;
        if (sound.wav.scratch())
            checkScratchVoice(k, a);
        else
            checkSoundLength(k, a, sound);
    }

    // True when the file is a plain PCM WAV.
    bool checkSoundFormat(int k, const BriefingAction& a, const SoundState& sound)
    {
        if (sound.wav.plainPcm())
            return true;
        // Tells apart a WAV with unsuitable samples and a file that is no WAV at all, such as one
        // that was only renamed, because the user has to look for different causes.
        add(Severity::Warning, Where::at(k, ActionField::Sound), "sound-format",
            "The sound file " + inQuotes(a.Sound) +
                (sound.wav.riffWave ? " is a WAV but not plain PCM (it is compressed or of floating-point samples)"
                                    : " is not a RIFF WAVE file") +
                ", which the game may not play; save it as a PCM WAV.");
        return false;
    }

    void checkScratchVoice(int k, const BriefingAction& a)
    {
        add(Severity::Warning, Where::at(k, ActionField::Sound), "scratch-voice",
            "The sound file " + inQuotes(a.Sound) +
                " is a scratch voice, spoken by the speech synthesiser to stand in for the actor; "
                "record the line before the release.");
    }

    void checkSoundLength(int k, const BriefingAction& a, const SoundState& sound)
    {
        // A recording whose length could not be read is passed over; taking it as 0 seconds would
        // report it as too short.
        if (!sound.wav.seconds)
            return;
        const double reading = readingSeconds(a.Text);
        if (const auto problem = lengthProblem(*sound.wav.seconds, reading))
            add(Severity::Note, Where::at(k, ActionField::Sound), "sound-length",
                "The sound file " + inQuotes(a.Sound) + " lasts " + oneDecimal(*sound.wav.seconds) +
                    " s, " + *problem + " (the text reads in " + oneDecimal(reading) +
                    " s); check that it is the right take, whole.");
    }

    void checkObjective(int k, const BriefingAction& a)
    {
        checkTableText(k, ActionField::Text, a.Text, "objective's text");
        checkTableText(k, ActionField::Caption, a.Caption, "objective's caption");
        if (blankOnly(a.Caption, " \t\r\n"))
            add(Severity::Warning, Where::at(k, ActionField::Caption), "objective-without-caption",
                "The objective has no caption, so the game lists it without a name; write its "
                "caption.");
        if (blankOnly(a.Text, " \t\r\n"))
            add(Severity::Warning, Where::at(k, ActionField::Text), "objective-without-text",
                "The objective has no text, so the game tells nothing about it; write what is to "
                "be done.");
        // Stops before the marker rules and leaves the action out of placedMarkers_, so that later
        // objectives are not said to overlap a marker that the game does not place.
        if (a.Color > ColorRed) {
            // Without an OBJECTIVE line there is no marker to place.
            add(Severity::Error, Where::at(k, ActionField::Color), "unknown-colour",
                "The objective's colour is " + std::to_string(a.Color) +
                    ", so it gets no OBJECTIVE line and its SHOWOBJ line names an objective the "
                    "game does not have; make it green, yellow or red.");
            return;
        }
        // Left out of placedMarkers_ too: several objectives not yet placed all lie at 0, 0, and
        // each would otherwise also be reported as overlapping another.
        if (a.X == 0 && a.Y == 0) {
            add(Severity::Note, Where::at(k, ActionField::Position), "objective-at-origin",
                "The objective's marker is still at 0, 0, the map's top-left corner; place it on "
                "the map.");
            return;
        }
        // The nearest earlier marker that this one overlaps, if any.
        int nearest = -1;
        // Distances are compared as squares, which needs no root. Starting at 16 * 16 = 256 makes
        // the limit part of the search: offsets of 10 and 12 give 244 and overlap, offsets of 16
        // and 0 give 256 and do not. At equal distances the earlier action is kept.
        int nearestSquare = MarkerSpacing * MarkerSpacing;
        for (int j : placedMarkers_) {
            const int dx = a.X - d_.Actions[j].X;
            const int dy = a.Y - d_.Actions[j].Y;
            if (dx * dx + dy * dy < nearestSquare) {
                nearest = j;
                nearestSquare = dx * dx + dy * dy;
            }
        }
        if (nearest >= 0) {
            // Actions count from 0 here and from 1 in the message. The number is given even when
            // there is a caption, as captions may be missing or used twice.
            const BriefingAction& other = d_.Actions[nearest];
            add(Severity::Note, Where::at(k, ActionField::Position), "markers-overlap",
                "The objective's marker lies less than " + std::to_string(MarkerSpacing) +
                    " pixels from that of the objective " +
                    (other.Caption.empty() ? std::string() : inQuotes(other.Caption) + " ") +
                    "(action " + std::to_string(nearest + 1) +
                    "), so the two markers overlap on the map; move one of them.");
        }
        // Recorded even when it overlaps another marker, so that a third one on the same spot is
        // found as well.
        placedMarkers_.push_back(k);
    }

    // A text the game shows, in Windows-1252 or a translation's code page. A translation into
    // another code page comes from the UTF-8 of its file, recoded: what reads as UTF-8 there is
    // its own letters by chance (Úž of 1250), not UTF-8 typed where Windows-1252 was meant.
    void checkEncoding(Where where, std::string_view text, const std::string& what)
    {
        // UTF-8 is tested first, and the byte test runs only if it does not apply. Á in UTF-8 is
        // C3 81, and 0x81 is unassigned in Windows-1252, so one mistake would otherwise give two
        // findings, the second with misleading advice.
        if ((!t_ || t_->codePage().number == sourceCodePage().number) && looksLikeUtf8(text))
            add(Severity::Warning, where, "text-in-utf8",
                "The " + what + " is written in UTF-8, which the game reads as Windows-1252 and "
                    "shows as " + inQuotes(text) + "; retype it so that it reads " +
                    inQuotes(cp1252OfUtf8(text)) + ".");
        else if (const auto byte = unassignedByte(text)) {
            constexpr char Hex[] = "0123456789ABCDEF";
            // The byte is written as its two halves: for 0x8D, the shift gives 8 and the mask
            // gives 13, the digit D.
            add(Severity::Warning, where, "unassigned-byte",
                "The " + what + " holds the byte 0x" + Hex[*byte >> 4] + Hex[*byte & 15] +
                    ", which " + (t_ ? pageName() : std::string("Windows-1252")) +
                    " leaves unassigned, so the game shows a stray sign or nothing there; remove "
                    "it or type the letter meant.");
        }
    }

    // The first byte that the code page of the checked texts (Windows-1252, or a translation's)
    // leaves unassigned, if any: such a byte keeps its own value, a control code, where the
    // others have a letter or sign. A letter of one code page may stand on a byte another leaves
    // unassigned (Ź of 1250 on 0x8F).
    std::optional<unsigned char> unassignedByte(std::string_view text) const
    {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // Only 0x80 to 0x9F are looked at, because above them a byte that equals its own code
            // point is an ordinary letter, as 0xE9 is é. Within the range, 0x80 stands for the
            // euro sign in Windows-1252 and is passed over, while 0x81 stays 0x81 and is reported.
            if (byte >= 0x80 && byte <= 0x9F && codePointOf(byte) == byte)
                return byte;
        }
        return std::nullopt;
    }

    // --- the mission texts ---

    void checkMissionTexts()
    {
        // Of the four texts, only the terrain is held to one line; the others may have several, as
        // they do not stand before a value that is found by its line.
        if (hasLineBreak(d_.TerrainText))
            add(Severity::Error, Where::at(MissionText::Terrain), "line-break-in-terrain",
                "The terrain text holds a line break, so the map description's distance moves onto "
                "the wrong line; put it on one line.");
        const std::pair<MissionText, const std::string*> shownTexts[] = {
            {MissionText::Terrain, &d_.TerrainText}, {MissionText::Description, &d_.DescriptionText},
            {MissionText::Victory, &d_.VictoryText}, {MissionText::Defeat, &d_.DefeatText}};
        // Indexed by the value of MissionText below, so the order here has to follow the enum's:
        // terrain, description, victory, defeat.
        const char* names[] = {"terrain text", "description text", "victory text", "defeat text"};
        for (const auto& [where, text] : shownTexts)
            checkEncoding(Where::at(where), *text, names[static_cast<int>(where)]);

        if (d_.TerrainText == FirstReleaseTerrainText)
            firstReleaseDefault(MissionText::Terrain, "terrain", FirstReleaseTerrainText);
        if (d_.DescriptionText == FirstReleaseDescriptionText)
            firstReleaseDefault(MissionText::Description, "description", FirstReleaseDescriptionText);

        // The terrain text is missing on purpose of the empty-text rule: an empty one is not
        // reported. The description is in the list but skips the diary rule, as only victory and
        // defeat go into the diary.
        const struct {
            MissionText where;
            const std::string& text;
            const char* name;
            const char* gets;
        } texts[] = {
            {MissionText::Description, d_.DescriptionText, "description", "an empty map description"},
            {MissionText::Victory, d_.VictoryText, "victory", "an empty diary entry for a won mission"},
            {MissionText::Defeat, d_.DefeatText, "defeat", "an empty diary entry for a lost mission"},
        };
        for (const auto& t : texts) {
            if (t.where != MissionText::Description)
                checkDiaryText(t.where, t.text, t.name);
            if (blankOnly(t.text, " \t\r\n"))
                add(Severity::Note, Where::at(t.where), "empty-mission-text",
                    std::string("The ") + t.name + " text is empty, so the game shows " + t.gets +
                        "; write it.");
        }
        const struct {
            MissionText where;
            const char* what;
        } translated[] = {
            {MissionText::Terrain, "terrain text"},
            {MissionText::Description, "description text"},
            {MissionText::Victory, "victory text"},
            {MissionText::Defeat, "defeat text"},
        };
        // Does nothing without a translation, so the source's check goes through the same code.
        for (const auto& t : translated)
            checkTranslatedText(Field::of(t.where), t.what);
    }

    // --- the time a line is on the screen ---

    // The time a reader needs for a line, at the preview's 15 characters a second (a line break
    // one of them), without the two seconds a line without a sound is held at least: a short line
    // can be read before a short sound ends.
    static double timeToRead(std::string_view text)
    {
        // Leaving out CR makes a CR LF pair one character: "Go\r\nnow" has 7 bytes, counts as 6
        // and takes 6 / 15 = 0.4 s. Every other byte is one character, as the texts are in a
        // single-byte code page.
        const auto characters = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
        return static_cast<double>(characters) / 15.0;
    }

    // The reading time and the sound's length of each dialogue whose sound is found, as the
    // preview times them.
    void timeLines(const Mission& m)
    {
        // The times come from the preview's own steps instead of a second calculation, so a
        // finding and the played timeline agree about which sound is found and how long it lasts.
        const BriefingPreview preview =
            previewBriefing(d_, SoundFolders{soundFoldersOf(m, m.gameFolder)});
        // Holds views of the step texts, not copies, so it must not outlive the preview.
        std::map<int, std::string_view> texts;
        for (const PreviewStep& step : preview.steps) {
            if (step.action < 0)
                continue;
            // Relies on an action's text step coming before its sound step: a sound whose text has
            // not been seen yet is skipped. Steps with a negative action belong to no action, and
            // a negative soundLength means that no length is known. Lengths are in milliseconds
            // and stored in seconds.
            if (step.kind == StepKind::Text)
                texts[step.action] = step.text;
            else if (step.kind == StepKind::Sound && step.soundLength >= 0 && texts.count(step.action))
                lineTimes_[step.action] = {timeToRead(texts[step.action]),
                                           static_cast<double>(step.soundLength) / 1000.0};
        }
    }

    void checkReadingTime(int k)
    {
        const auto times = lineTimes_.find(k);
        if (times == lineTimes_.end())
            return;
        // A reading time of 3.04 s against a sound of 2.96 s is passed over, as both round to 3.0;
        // 3.06 s rounds to 3.1 and is reported. Comparing the raw values could give a finding that
        // says 3.0 s is longer than 3.0 s.
        const auto [reading, sound] = times->second;
        // Compared to the tenth the finding shows them in.
        if (std::llround(reading * 10) > std::llround(sound * 10))
            add(Severity::Note, Where::at(k, ActionField::Text), "reading-time-over-sound",
                "The line takes " + oneDecimal(reading) + " s to read, but its sound lasts " +
                    oneDecimal(sound) + " s, so the text leaves the screen before it can be read; "
                    "shorten the line or record a longer sound.");
    }

    // --- the translation ---

    // The source text of an entry in the translation's code page, quoted.
    std::string quotedSource(const TranslatedText& t) const
    {
        // The entry is UTF-8 with its own line breaks, while a finding's text is in the code page
        // of the checked texts, so both are converted before quoting. Without an entry, the
        // document's field is quoted, which needs no conversion.
        if (const PoEntry* e = t_->entryOf(t))
            return inQuotes(fromUtf8(poLineBreaksToCrLf(e->id), t_->codePage()));
        return inQuotes(fieldText(d_, t.field));
    }

    std::string pageName() const { return "code page " + std::to_string(t_->codePage().number); }

    std::string outsideList(const OutsideCharacters& outside) const
    {
        std::string list;
        // Three characters are joined as "A, B and C": nothing before the first, " and " before
        // the last and a comma between the others. A single one stands alone, as i == 0 is tested
        // first.
        for (std::size_t i = 0; i < outside.size(); ++i)
            list += (i == 0 ? "" : i + 1 == outside.size() ? " and " : ", ") + codePointName(outside[i]);
        return list;
    }

    void checkTranslatedText(const Field& field, const char* what)
    {
        const Where where{field};
        // No translation, or a field the translation does not list, ends the check here, so
        // callers may pass any field.
        const TranslatedText* t = t_ ? t_->at(field) : nullptr;
        if (!t)
            return;
        const std::string entry = quotedSource(*t);
        // Shared by the three states in which the source text is used. In those states the
        // characters in outside are the source text's own, which can fail to fit the translation's
        // code page too; for a translated text they are the translation's.
        std::string fallback = "so the game shows the source text";
        if (!t->outside.empty())
            fallback += " (with ? for " + outsideList(t->outside) + ", which " + pageName() + " cannot hold)";
        // Only Translated goes on below the switch. The other states return after their one
        // finding, because the blanks and letters of a translation that is not used do not matter
        // to the game.
        switch (t->state) {
        case TranslationState::Translated:
            break;
        case TranslationState::Fuzzy:
            add(Severity::Warning, where, "translation-fuzzy",
                std::string("The translation of the ") + what + " " + entry +
                    " is marked fuzzy, made for an earlier source text, " + fallback +
                    "; check the translation and remove its fuzzy mark.");
            return;
        case TranslationState::Untranslated:
            add(Severity::Warning, where, "translation-untranslated",
                std::string("The ") + what + " " + entry + " is not translated yet, " + fallback +
                    "; translate it.");
            return;
        case TranslationState::NoEntry:
            add(Severity::Warning, where, "translation-no-entry",
                std::string("The translation file has no entry for the ") + what + " " + entry + ", " +
                    fallback + "; run Update Translations and translate it.");
            return;
        }
        if (!t->outside.empty()) {
            const bool one = t->outside.size() == 1;
            add(Severity::Error, where, "translation-outside-code-page",
                std::string("The translation of the ") + what + " " + entry + " holds " +
                    (one ? "the character " : "the characters ") + outsideList(t->outside) +
                    ", which " + pageName() + " cannot hold, so the game shows ? in " +
                    (one ? "its place" : "their places") +
                    "; write it with the letters of the code page.");
        }
        // An entry is certain to be needed here, and the state without one has returned above.
        const PoEntry& e = *t_->entryOf(*t);
        constexpr std::string_view Around = " \t\n";
        // For a text made of blanks only, find_first_not_of gives npos and min takes the whole
        // text as the lead; trail then gives an empty text, so the same blanks are not counted at
        // both ends.
        const auto lead = [&](const std::string& x) { return x.substr(0, std::min(x.find_first_not_of(Around), x.size())); };
        const auto trail = [&](const std::string& x) {
            const auto last = x.find_last_not_of(Around);
            return last == x.npos ? std::string() : x.substr(last + 1);
        };
        // Compares the exact characters, not just whether there are some: a source that ends in a
        // line break and a translation that ends in a blank differ. The texts are compared as the
        // file holds them, with LF breaks, so CR need not be in the set.
        if (lead(e.id) != lead(e.str) || trail(e.id) != trail(e.str))
            add(Severity::Note, where, "translation-blanks",
                std::string("The translation of the ") + what + " " + entry +
                    " begins or ends with other blanks or line breaks than its source text, which "
                    "the game shows as they are; begin and end it as the source does.");
    }

    // The header's language and the file's agree when they are the same code, or one names the
    // other more closely ("de_DE", "pt-BR" for "de", "pt"), and they give the same code page.
    static bool sameLanguage(std::string_view a, std::string_view b)
    {
        // Letter case and the choice of "-" or "_" carry no meaning in a code, so "pt-BR" and
        // "pt_br" both become "pt_br".
        const auto normal = [](std::string_view code) {
            std::string out;
            for (const char c : code)
                out += c == '-' ? '_' : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            return out;
        };
        std::string shorter = normal(a), longer = normal(b);
        if (shorter.size() > longer.size())
            std::swap(shorter, longer);
        // The shorter code must end where a part of the longer one ends: "de" fits "de_at", as "_"
        // follows it, but not "den". Equal codes have no following character to look at, so they
        // are accepted before it is read.
        const bool closer = longer.starts_with(shorter) &&
                            (shorter == longer || std::string_view("_@.").find(longer[shorter.size()]) !=
                                                      std::string_view::npos);
        // Codes that fit by name still count as different when they give different code pages,
        // since the file's texts would then be shown in the wrong letters.
        return closer && codePageForLanguage(a) == codePageForLanguage(b);
    }

    void checkTranslationFile()
    {
        const Translation& tr = t_->translation;
        const PoEntry* header = tr.po.header();
        // A file without a header, a header without a language and a file name that gives none are
        // all passed over: with only one side known there is nothing to disagree.
        if (header && !tr.fileLanguage.empty()) {
            const std::string language = tr.po.headerField("Language").value_or("");
            if (!language.empty() && !sameLanguage(language, tr.fileLanguage))
                add(Severity::Warning, Where::inTranslation(header->msgstrLine), "translation-language",
                    "The header gives the language " + inQuotes(language) + " but the file is named for " +
                        inQuotes(tr.fileLanguage) + ", so the editor lists it as one language and "
                        "shows it in the code page of the other; make the two agree.");
        }
        // Obsolete entries belong to no field of the briefing, so checkTranslatedText does not
        // meet them; they are placed by their line in the translation file instead.
        for (const PoEntry& e : tr.po.entries)
            if (e.obsolete)
                add(Severity::Note, Where::inTranslation(e.msgstrLine), "translation-obsolete",
                    "The obsolete entry for " + inQuotes(fromUtf8(poLineBreaksToCrLf(e.id), t_->codePage())) +
                        " is no longer used by the briefing and is kept for its translation only; "
                        "delete it once it is of no more use.");
        for (const int line : tr.po.skippedPlurals)
            add(Severity::Note, Where::inTranslation(line), "translation-plural-entry",
                "The entry is a plural one (msgid_plural), which no text of a briefing uses; it is "
                "skipped.");
    }

    void firstReleaseDefault(MissionText where, const char* name, std::string_view text)
    {
        add(Severity::Note, Where::at(where), "first-release-default",
            std::string("The ") + name + " text still reads " + inQuotes(text) +
                ", the placeholder an old project file is given on opening; write the mission's "
                "own text.");
    }

    // The diary's sections start at their marker lines; the game's reader is taken to ignore
    // letter case and the blanks around a marker, as section readers commonly do.
    void checkDiaryText(MissionText where, const std::string& text, const char* name)
    {
        std::string marker;
        const bool found = anyLine(text, [&](std::string_view line) {
            // Set anew for each line. anyLine stops at the first line that passes, so after a hit
            // this still holds the marker for the message: a line of blanks and [success] leaves
            // [SUCCESS] here.
            marker = upperCase(std::string(trimmed(line)));
            return marker == "[SUCCESS]" || marker == "[FAILURE]";
        });
        if (found)
            add(Severity::Error, Where::at(where), "diary-marker-in-text",
                std::string("The ") + name + " text has a line that reads " + marker +
                    ", where the game's diary would start a new section; reword or remove "
                    "that line.");
    }

    // --- the spelling of the texts the game shows ---

    void checkSpelling(const WordSpeller& speller)
    {
        // One rule object serves all the texts, so the limit on listed words and the answers
        // already known hold for the whole check and not for each text.
        SpellingRule rule{*this, speller};
        for (int k = 0; k <= d_.LastAction; ++k) {
            const BriefingAction& a = d_.Actions[k];
            // The caption goes before the text, as in the project file. The order matters once the
            // limit is reached, because it decides which words are listed and which are only
            // counted.
            if (a.Flavor == FlavorObjective)
                rule.spell(Where::at(k, ActionField::Caption), a.Caption);
            // The text stands after the caption in the project file, whatever the kind shows; a
            // translated text is placed at its entry in the translation file instead.
            if (a.Flavor == FlavorDialogue || a.Flavor == FlavorObjective)
                rule.spell(Where::at(k, ActionField::Text), a.Text,
                           t_ ? 0 : lineOf(a.Caption, a.Caption.size()));
        }
        const std::pair<MissionText, const std::string&> texts[] = {
            {MissionText::Terrain, d_.TerrainText},
            {MissionText::Description, d_.DescriptionText},
            {MissionText::Victory, d_.VictoryText},
            {MissionText::Defeat, d_.DefeatText},
        };
        for (const auto& [where, text] : texts)
            rule.spell(Where::at(where), text);
        // A single note about the whole mission stands for the words over the limit, so that a
        // text in a language the dictionary does not cover cannot flood the report.
        if (rule.unlisted > 0)
            add(Severity::Note, Where::mission(), "spelling",
                std::to_string(rule.unlisted) + " more misspelt " +
                    (rule.unlisted == 1 ? "word is" : "words are") + " not listed after the first " +
                    std::to_string(MostSpellingFindings) + "; correct those above and check again.");
    }

    struct SpellingRule {
        Checker& checker;
        const WordSpeller& speller;
        std::unordered_map<std::string, bool> known{};  // each word asked once
        int listed = 0;
        int unlisted = 0;

        bool right(const std::string& word)
        {
            // The dictionary may be slow to ask, and names and terms recur throughout a briefing.
            // Wrong words are remembered as well as right ones; the key is the exact UTF-8
            // spelling, so another letter case is asked about separately.
            const auto found = known.find(word);
            if (found != known.end())
                return found->second;
            return known.emplace(word, speller.isSpeltRight(word)).first->second;
        }

        // Each misspelt word once per text, at the line of the text it is first on; the text
        // starts that many lines below the line of its field's action or mission text.
        void spell(const Where& where, const std::string& text, int linesBefore = 0)
        {
            // In a translation, a text left in the source language (untranslated, fuzzy, without
            // an entry) is not the translation's: the translation's rules tell of it.
            if (checker.t_ && where.field)
                if (const TranslatedText* t = checker.t_->at(*where.field);
                    t && t->state != TranslationState::Translated)
                    return;
            // One code point for each byte, which a single-byte code page allows. A word's place
            // and length among the points are therefore also its place and length in the text, and
            // the code below uses them for both.
            std::u32string points(text.size(), U' ');
            for (std::size_t i = 0; i < text.size(); ++i)
                points[i] = checker.codePointOf(static_cast<unsigned char>(text[i]));
            std::set<std::string> told;
            for (const WordPlace& w : wordsOf(points)) {
                const std::string word = utf8Of(std::u32string_view(points).substr(w.at, w.length));
                // The dictionary comes first, so told holds misspelt words only. It is new for
                // each text: a word wrong in two texts is reported in both, but twice in one text
                // only once.
                if (right(word) || !told.insert(word).second)
                    continue;
                // Goes on counting after the limit instead of stopping, as checkSpelling needs the
                // exact number left over. A word counted here is already in told, so it adds one
                // per text.
                if (listed == MostSpellingFindings) {
                    ++unlisted;
                    continue;
                }
                ++listed;
                // The speller was given UTF-8, but the finding quotes the text's own bytes, like
                // the other findings about texts.
                const std::string bytes = text.substr(w.at, w.length);
                checker.add(Severity::Note, where, "spelling",
                            "The word " + inQuotes(bytes) + " is not in the " +
                                speller.dictionaryName() +
                                " dictionary; correct it, or add it to the project's word list "
                                "if it is meant.",
                            linesBefore + lineOf(text, w.at));
            }
        }
    };

    // A character of the checked texts: a byte of Windows-1252, or of the translation's code page.
    char32_t codePointOf(unsigned char byte) const
    {
        // The one place that picks the code page for decoding a byte; checks that decode must use
        // it to hold for a source and a translation alike.
        return t_ ? t_->codePage().codePointOf(byte) : codePointOfCp1252(byte);
    }

    // The line of a text a byte place is on, counting line breaks as the item reader does.
    static int lineOf(std::string_view text, std::size_t at)
    {
        int line = 0;
        for (std::size_t i = 0; i < at; ++i) {
            // A CR counts only when no LF follows, since the LF then counts for the pair. For the
            // c in "a\r\nb\rc", at is 5: the LF and the lone CR count, so the result is 2, the
            // third line counted from 0.
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                ++line;
        }
        return line;
    }

    void summarise()
    {
        CheckSummary& s = result_.summary;
        // LastAction is the index of the last action, not a number of actions; the loops here
        // include it for the same reason.
        s.actions = d_.LastAction + 1;
        for (int k = 0; k <= d_.LastAction; ++k) {
            switch (d_.Actions[k].Flavor) {
            case FlavorDialogue: ++s.dialogues; break;
            case FlavorObjective: ++s.objectives; break;
            case FlavorWait: ++s.waits; break;
            default: ++s.otherKinds; break;
            }
        }
        // A dialogue puts one text into the string table, an objective two, its text and its
        // caption: 5 dialogues and 2 objectives make 9 entries. Waits and unknown kinds add none.
        s.stringTableEntries = s.dialogues + 2 * s.objectives;
        if (t_) {
            CheckSummary::Translation tr{t_->translation.path, t_->translation.language,
                                         t_->codePage().number, static_cast<int>(t_->texts.size()), 0};
            // Only texts in the Translated state count. Fuzzy ones are left out, as the game gets
            // the source text for them; the total beside the count includes them.
            for (const TranslatedText& t : t_->texts)
                tr.translated += t.state == TranslationState::Translated ? 1 : 0;
            s.translation = std::move(tr);
        }
        for (const Finding& f : result_.findings)
            countFinding(s, f.severity);
    }

    // With a translation this is the translated copy of the briefing, as the last checkBriefing
    // passes it, and not the source document.
    const BriefingDocument& d_;
    const TranslatedDocument* t_;
    CheckResult result_;
    std::map<int, std::pair<double, double>> lineTimes_;  // action: reading time, sound's length
    std::optional<std::string> folder_;  // the mission folder, when it exists
    SoundFolders soundFolders_;          // where the game finds the sounds, given a mission
    int dialogues_ = 0;
    int soundsInFolder_ = 0;             // dialogues whose sound is in the mission folder
    std::vector<int> placedMarkers_;     // objectives with a marker on the map
};

}  // namespace

CheckResult checkBriefing(const BriefingDocument& document, const std::optional<Mission>& mission,
                          const WordSpeller* speller)
{
    // Leaves out the comparison with the project file, which needs the bytes the document was read
    // from; the overload with projectFile is for callers that have them.
    return Checker(document).run(mission, std::nullopt, speller);
}

CheckResult checkBriefing(const BriefingDocument& document, const std::optional<Mission>& mission,
                          std::optional<std::string_view> projectFile, const WordSpeller* speller)
{
    return Checker(document).run(mission, projectFile, speller);
}

std::vector<Finding> checkProjectFile(const BriefingDocument& loaded, std::string_view bytes)
{
    // The document must be the one loaded from these bytes and not changed since, because an edit
    // would show up as a difference between the file and a save.
    return Checker(loaded).runOnFile(bytes);
}

void countFinding(CheckSummary& summary, Severity severity)
{
    // The same tally serves findings added outside the checker, so that they can join a finished
    // summary.
    switch (severity) {
    case Severity::Error: ++summary.errors; break;
    case Severity::Warning: ++summary.warnings; break;
    case Severity::Note: ++summary.notes; break;
    }
}

namespace {

using enum Severity;

// The ids are the same strings the rules pass to add, so the two must be changed together. The
// severity is the rule's usual one, while a finding may carry another: a leading blank in the
// mission name is a warning under an error rule, and a sound missing from an otherwise complete
// set is a warning under a note rule.
constexpr RuleInfo Rules[] = {
    {"file-reads-otherwise", Error, "The project file reads other than it is written.",
     "Opening the file gives texts or actions other than its lines hold, so a save would change "
     "it: mend the line named (a straight quote inside a text, surplus action lines after a "
     "merge, a text without its closing quote) in a text editor."},
    {"mission-name-dots", Error, "The mission name is . or ..",
     "Such a name gives the missions folder or the folder above it as the mission folder; give "
     "the mission a name of its own."},
    {"mission-name-character", Error, "The mission name is one Windows cannot hold as a folder, or begins with a blank.",
     "Every Compile command refuses a name Windows cannot hold as a folder: rename the mission "
     "without control characters, \\ / : * ? \" < > |, a dot or blank at its end or a name Windows "
     "keeps for a device; a blank at its start is easily missed."},
    {"mission-folder-unreachable", Error, "The mission folder cannot be reached.",
     "A folder on its way may not be searched by the user; give access to it."},
    {"mission-folder-missing", Error, "The mission folder does not exist.",
     "Create the mission folder with the mission's name and environment files, or correct the "
     "mission name."},
    {"mission-folder-read-only", Warning, "The mission folder cannot be written.",
     "Compile cannot make new files there; make the folder writable."},
    {"name-file-unreadable", Warning, "The mission's name file is missing, unreadable or empty.",
     "Put the mission's name on the first line of MISSIONName.txt in the mission folder."},
    {"name-file-empty-name", Warning, "The mission's name file gives an empty name.",
     "Put the mission's name on the first line of the name file."},
    {"name-file-cut-at-comma", Warning, "The mission's name is cut at a comma.",
     "A name without quotes ends at its first comma; put the whole name between double quotes."},
    {"environment-file-unreadable", Warning, "The mission's environment file is missing or unreadable.",
     "Add the mission's environment file, MISSION.env, to the mission folder."},
    {"environment-too-short", Warning, "The environment file ends before the distance.",
     "The distance is the environment file's 21st counted item; complete the file."},
    {"unknown-kind", Error, "The action is of a kind the compilers leave out.",
     "Make the action a dialogue, an objective or a wait."},
    {"wait-not-positive", Warning, "The wait is not positive.",
     "Make the wait at least 1 second, or delete the action."},
    {"line-break-in-string", Error, "A text for the string table holds a line break.",
     "Every later string-table entry would be one line off; put the text on one line."},
    {"control-character", Warning, "A text for the string table holds a control character.",
     "The game may show it as a stray sign; remove it."},
    {"text-in-utf8", Warning, "A text is written in UTF-8.",
     "The game reads Windows-1252 and shows each letter beyond ASCII as two or three others; "
     "retype the text."},
    {"unassigned-byte", Warning, "A text holds a byte its code page leaves unassigned.",
     "The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are no letter of Windows-1252 (a translation's "
     "code page leaves others unassigned); remove them or type the letter meant."},
    {"dialogue-without-text", Warning, "The dialogue has no text.",
     "Write the spoken line, or delete the action."},
    {"dialogue-without-cut", Warning, "The dialogue has no cut name.",
     "Enter the speaker's cut name, else the game shows the face of an earlier line."},
    {"unknown-face", Warning, "The cut name is not in the face table.",
     "Use one of the cut names the game knows."},
    {"line-break-in-script", Error, "A cut name or sound holds a line break.",
     "It splits its line of the briefing script; put it on one line."},
    {"blank-sound", Warning, "The sound is blanks only.",
     "Clear the sound or name its file."},
    {"sound-not-in-folder", Note, "The sound file is not in the mission folder.",
     "Copy the sound into the mission folder or correct its name."},
    {"sound-format", Warning, "The sound file is no plain PCM WAV.",
     "The game may not play a compressed, floating-point or other file; save it as a PCM WAV."},
    {"scratch-voice", Warning, "The sound file is a scratch voice.",
     "A speech synthesiser spoke it to stand in for the actor; record the line before the release."},
    {"sound-length", Note, "The sound file is much shorter or longer than the text reads.",
     "Check that the file is the right take, whole."},
    {"reading-time-over-sound", Note, "The line's text takes longer to read than its sound lasts.",
     "The text leaves the screen before it can be read; shorten the line or record a longer sound."},
    {"slot-out-of-range", Warning, "The face slot is not 0, 1 or 2.",
     "Choose one of the game's three slots."},
    {"objective-without-caption", Warning, "The objective has no caption.",
     "Write the objective's caption."},
    {"objective-without-text", Warning, "The objective has no text.",
     "Write what is to be done."},
    {"unknown-colour", Error, "The objective's colour is not green, yellow or red.",
     "Without a known colour it gets no OBJECTIVE line; make it green, yellow or red."},
    {"objective-at-origin", Note, "The objective's marker is at 0, 0.",
     "Place the marker on the map."},
    {"markers-overlap", Note, "Two objectives' markers overlap on the map.",
     "Move one of the markers."},
    {"line-break-in-terrain", Error, "The terrain text holds a line break.",
     "The map description's distance would move onto the wrong line; put the terrain on one line."},
    {"first-release-default", Note, "A mission text is still the placeholder of an old project file.",
     "Write the mission's own text."},
    {"diary-marker-in-text", Error, "A diary text has a line that starts a diary section.",
     "Reword or remove the line that reads [SUCCESS] or [FAILURE]."},
    {"empty-mission-text", Note, "A mission text is empty.",
     "Write the text, which the game shows in the map description or the diary."},
    {"translation-fuzzy", Warning, "A translated text is marked fuzzy.",
     "It was made for an earlier source text and the source's text is used instead; check the "
     "translation and remove its fuzzy mark."},
    {"translation-untranslated", Warning, "A text is not translated yet.",
     "The source's text is used instead; translate it."},
    {"translation-no-entry", Warning, "The translation file has no entry for a text.",
     "The source's text is used instead; run Update Translations and translate it."},
    {"translation-outside-code-page", Error, "A translated text holds characters its code page cannot hold.",
     "The game shows ? in their places; write it with the letters of the code page."},
    {"translation-blanks", Note, "A translated text begins or ends with other blanks than its source.",
     "The game shows them as they are; begin and end it as the source does."},
    {"spelling", Note, "A word of a text the game shows is not in the dictionary or the word list.",
     "Correct the word, or add it to the project's word list if it is spelt as meant."},
    {"translation-language", Warning, "The translation's header names another language than its file.",
     "Make the header's language and the file's name agree."},
    {"translation-obsolete", Note, "The translation file keeps an obsolete entry.",
     "It is no longer used by the briefing; delete it once it is of no more use."},
    {"translation-plural-entry", Note, "The translation file holds a plural entry.",
     "No text of a briefing uses plural entries (msgid_plural); it is skipped."},
};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it and
// the pointers that ruleInfo returns.
std::span<const RuleInfo> checkRules() { return Rules; }

const RuleInfo* ruleInfo(std::string_view id)
{
    for (const RuleInfo& rule : Rules)
        if (rule.id == id)
            return &rule;
    // An id not in the table gives null, which callers have to expect for ids that come from
    // outside, such as typed ones.
    return nullptr;
}

CheckResult checkBriefing(const TranslatedDocument& translated, const std::optional<Mission>& mission,
                          const WordSpeller* speller)
{
    // Passes the translated document twice in effect: its document as the briefing to check, and
    // the whole for the states and the code page. The project file is left out, since a save of
    // translated texts would differ from the source's file at each translated line.
    return Checker(translated.document, &translated).run(mission, std::nullopt, speller);
}

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    // Reached only for a value outside the enum, which a cast can produce; it is then named as the
    // mildest severity.
    return "note";
}

}  // namespace veltrin
