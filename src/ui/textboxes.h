// The text boxes' side of the document's texts: showing a Windows-1252 text in a box, storing the
// box's text back, and keeping straight double quotes out of the boxes.
#pragma once

#include <QString>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace veltrin {

// The box's whole text, line breaks as '\n'. A multi-line box's text is read raw, since its plain
// text would turn no-break spaces (0xA0) into blanks.
QString boxText(const QLineEdit* box);
QString boxText(const QPlainTextEdit* box);

// Sets the box to the document text, unless it already shows it: setting a text raises the box's
// change handling, as a typed change does.
void showText(QLineEdit* box, const std::string& bytes);
void showText(QPlainTextEdit* box, const std::string& bytes);

// Stores the box's text into the document text when it differs from what that text shows in the
// box. Showing a text therefore stores nothing, and bytes a box cannot show as they are (a lone CR
// or LF in a text, which the document keeps apart from CR LF) survive being shown.
void storeText(QLineEdit* box, std::string& bytes);
void storeText(QPlainTextEdit* box, std::string& bytes);

// Replaces each straight double quote in the box by a typographic one, the cursor kept in place,
// since the project file has no way to hold a straight one. True when the box's text was changed:
// the change has then run the box's change handling already.
bool replaceStraightQuotes(QLineEdit* box);
bool replaceStraightQuotes(QPlainTextEdit* box);

// A box's change handling: straight quotes replaced first (that change stores the text through
// this same handling, nested), else the text stored.
void storeEdit(QLineEdit* box, std::string& bytes);
void storeEdit(QPlainTextEdit* box, std::string& bytes);

}  // namespace veltrin
