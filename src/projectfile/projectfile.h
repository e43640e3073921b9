// The project file (.brf): the whole briefing document between runs, written and read by the item
// rules of itemreader.h, and the save and open commands that report their own failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/briefingdocument.h"
#include "platform/textpieces.h"
#include "platform/platform.h"

namespace veltrin {

// Layout: line 1 LastAction; then one line per action 0..LastAction of ten items (Flavor, Caption,
// Text, Slot, Cut, Sound, Color, X, Y, Timer: X and Y come before Timer); then the four mission
// texts TerrainText, DescriptionText, VictoryText, DefeatText, one item each. Numbers are plain
// decimal, texts stand between double quotes with nothing escaped, items are separated by one
// comma, every line ends with CR LF. A first-release file ends after its action lines.
//
// Double quotes. The format has no escape for a straight double quote (0x22) inside a text, so the
// editor never keeps one: every text the loader reads goes through withTypographicQuotes (an
// unquoted item can hold a quote), and the writer applies it once more as a last defence, so that
// whatever a document holds, its saved file reads back to exactly the texts that were written and
// no item behind a quote shifts. Texts without a straight quote are written byte for byte.
//
// Reading choices:
//  - A number outside its field's range (a Timer of 40000, a Color of 256) fails the load like any
//    other bad item of the first line or of an action line; the earlier document stays whole.
//  - The mission texts are the four items after the last action line, whatever line they stand on:
//    a file with more action lines than LastAction + 1 gives its surplus items as mission texts.
//  - Fewer than four readable items there (the file ends after its action lines, ends with an
//    empty line or with blanks, or a text lacks its closing quote) is the first-release path.
//  - Anything after the fourth mission text is passed over, as a text editor may add a line end.

// What a first-release file's terrain and description texts become on opening; its victory and
// defeat texts become empty.
inline constexpr std::string_view FirstReleaseTerrainText = "Terrain Description";
inline constexpr std::string_view FirstReleaseDescriptionText = "Map Description";

// The whole .brf text of a document, and the same as pieces that refer to the document's texts
// (valid while the document is unchanged), which a save writes.
std::string projectFileText(const BriefingDocument& document);
TextPieces projectFilePieces(const BriefingDocument& document);

// What a readable project file gives: the document as it stands after the load (CurAction 0, the
// slots behind LastAction cleared, FileMode empty) and whether it took the first-release path, in
// which case the four mission texts hold their defaults.
struct ParsedProject {
    BriefingDocument document;
    bool firstRelease = false;
};

// No value when the first line or an action line cannot be read.
std::optional<ParsedProject> parseProjectFile(std::string_view bytes);

// Writes programFolder/FileName (FileName joined as given). On failure shows "Error saving to
// file." with no title and returns false; the earlier file stays whole.
bool SaveBriefing(const BriefingDocument& document, Platform& platform, const std::string& FileName);
bool SaveBriefingTo(const BriefingDocument& document, Platform& platform, const std::string& path);

enum class LoadOutcome { Failed, Loaded, FirstRelease };

// Replaces the document from programFolder/FileName. Failed: "Error opening file." shown (no
// title), document untouched. FirstRelease: the first-release notice shown titled "Open", the four
// default texts set. In both success cases CurAction is 0, FileMode is kept, and the caller (the
// window) then runs ListActions and DispAction.
LoadOutcome LoadBriefing(BriefingDocument& document, Platform& platform, const std::string& FileName);
// Where `loaded` is given, a load that succeeds puts there the bytes it read, so that what is
// told of the file is of those very bytes, also when the file changes or goes right after.
LoadOutcome LoadBriefingFrom(BriefingDocument& document, Platform& platform, const std::string& path,
                             std::string* loaded = nullptr);
// The same for the bytes of a file already read; running out of memory while they are read
// into a document throws std::bad_alloc, with the document untouched (LoadBriefingFrom shows it as
// a file that cannot be opened).
LoadOutcome LoadBriefingBytes(BriefingDocument& document, Platform& platform, std::string_view bytes);

}  // namespace veltrin
