// The recording script: every dialogue line in story order with its speaker, sound file and
// text, for the actors and whoever organises the recording, as a CSV that spreadsheets open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "document/briefingdocument.h"
#include "preview/previewfiles.h"

namespace veltrin {

// Turns the document's spoken texts into UTF-8: Windows-1252 for the source language, the
// translation's code page for a translated document (whose cut and sound names stay the source's
// Windows-1252).
using TextToUtf8 = std::function<std::string(std::string_view)>;

// The CSV (RFC 4180: every field quoted, records ending in CR LF, line breaks kept inside their
// quotes), UTF-8 with a byte-order mark, a header row first. The sounds are looked up in `where`.
std::string recordingScript(const BriefingDocument& document, const SoundFolders& where,
                            const TextToUtf8& toUtf8);

// The words of a text: runs of characters between blanks and line breaks.
int wordCount(std::string_view text);

}  // namespace veltrin
