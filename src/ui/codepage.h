// Conversion between the document's Windows-1252 bytes with CR LF line breaks and the widgets'
// QString with '\n' line breaks, and between the core's file names and the widgets'. Done at the
// widget boundary only.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "translation/codepages.h"

namespace veltrin {

// Every byte 0x00-0xFF maps to one character; the five bytes that Windows-1252 leaves unassigned
// map to the control characters of the same value, so that they survive a round trip.
QString fromCp1252(const std::string& bytes);
// A character that Windows-1252 cannot hold becomes '?'.
std::string toCp1252(const QString& text);

// The same, with CR LF in the document standing for '\n' in the widget.
QString textForWidget(const std::string& bytes);
std::string textFromWidget(const QString& text);

// The first character of a text that Windows-1252 cannot hold, as its code point.
std::optional<char32_t> firstUnheldCharacter(const QString& text);
// What the window says of such a character (in Windows-1252, which cannot show it: by its number).
std::string unheldCharacterMessage(char32_t character);
// The bytes of another code page (a translation's), the same two ways.
QString fromCodePage(const std::string& bytes, const CodePage& page);
QString textForWidget(const std::string& bytes, const CodePage& page);

// Folders and file names are file-system (UTF-8) strings in the core.
QString fromFileSystem(const std::string& path);
std::string toFileSystem(const QString& name);

}  // namespace veltrin
