// Showing a document text in a box, storing the box's text back only when it differs from what the
// text shows (so showing stores nothing, and bytes a box cannot show as they are, such as a lone CR
// or LF in a multi-line text, survive being shown), and the box showing what it stores: straight
// quotes turned typographic and characters Windows-1252 cannot hold turned into '?' in the box.
#include "ui/textboxes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "projectfile/typographicquotes.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

// Windows-1252's typographic quotes (0x93, 0x94) as the box's characters.
const QChar OpeningQuote = fromCp1252("\x93").front();
const QChar ClosingQuote = fromCp1252("\x94").front();

QString shownOnOneLine(const std::string& bytes) { return textForWidget(bytes); }

QString shownOnLines(const std::string& bytes)
{
    QString text = textForWidget(bytes);
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

// A multi-line box's whole text, line breaks as '\n'. It is read raw, since its plain text would
// turn no-break spaces (0xA0) into blanks.
QString linesText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

// One change that makes the box show what it stores: the characters at [at, at + length) become
// `with`.
struct Replacement {
    int at;
    int length;
    QChar with;
};

// What the box's text must change to show what is stored: a typographic quote for each straight
// one (the project file has no way to hold a straight one), and '?' for each character that
// Windows-1252 cannot hold, which is what the document keeps of it. A character outside the basic
// plane is two places here and one '?'; neither of its halves opens a quote, as that character
// does not in the document's bytes.
std::vector<Replacement> storedFormReplacements(const QString& text)
{
    std::vector<Replacement> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int at = static_cast<int>(i);
        if (c == QChar('"')) {
            const bool opens = i == 0 || opensQuote(text[i - 1].unicode());
            found.push_back({at, 1, opens ? OpeningQuote : ClosingQuote});
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            found.push_back({at, 2, QChar('?')});
            ++i;
        } else if (!cp1252ByteOf(c.unicode())) {
            found.push_back({at, 1, QChar('?')});
        }
    }
    return found;
}

// Where a place in the text lies after the replacements: each one before it takes the room of its
// one character; a place inside a replaced pair goes behind its '?'.
int placeAfter(int place, const std::vector<Replacement>& replacements)
{
    int shift = 0;
    for (const Replacement& r : replacements) {
        if (r.at >= place)
            break;
        shift += std::min(place - r.at, r.length) - 1;
    }
    return place - shift;
}

}  // namespace

LineBox::LineBox(QWidget* parent) : QLineEdit(parent)
{
    // Qt's default would cut at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void LineBox::showText(const std::string& bytes)
{
    if (knownText_ == text() && knownBytes_ == bytes)
        return;
    const QString shown = shownOnOneLine(bytes);
    if (text() != shown)
        setText(shown);
    remember(bytes);
}

void LineBox::storeText(std::string& bytes)
{
    if (text() != shownOnOneLine(bytes))
        bytes = textFromWidget(text());
    remember(bytes);
}

void LineBox::remember(const std::string& bytes)
{
    knownText_ = text();
    knownBytes_ = bytes;
}

void LineBox::storeEdit(std::string& bytes)
{
    const auto replacements = storedFormReplacements(text());
    if (replacements.empty()) {
        storeText(bytes);
        return;
    }
    // The new text runs this handling again, nested, and that stores it.
    QString replaced = text();
    for (auto r = replacements.rbegin(); r != replacements.rend(); ++r)
        replaced.replace(r->at, r->length, r->with);
    const int cursor = placeAfter(cursorPosition(), replacements);
    setText(replaced);
    setCursorPosition(cursor);
}

LinesBox::LinesBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in the one-line boxes.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this] { knownBytes_.reset(); });
}

void LinesBox::showText(const std::string& bytes)
{
    if (knownBytes_ == bytes)
        return;
    if (linesText(this) != shownOnLines(bytes))
        setPlainText(textForWidget(bytes));
    knownBytes_ = bytes;
}

void LinesBox::storeText(std::string& bytes)
{
    const QString text = linesText(this);
    if (text != shownOnLines(bytes))
        bytes = textFromWidget(text);
    knownBytes_ = bytes;
}

void LinesBox::storeEdit(std::string& bytes)
{
    const auto replacements = storedFormReplacements(linesText(this));
    if (replacements.empty()) {
        storeText(bytes);
        return;
    }
    // One edit block: the box reports one change, and the user can still undo the typing. From
    // the end, so that the places of the replacements still to come stay as they were.
    // Places, not a cursor: a cursor would follow the edits on its own, not always to where it was.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (auto r = replacements.rbegin(); r != replacements.rend(); ++r) {
        edit.setPosition(r->at);
        edit.setPosition(r->at + r->length, QTextCursor::KeepAnchor);
        edit.insertText(QString(r->with));
    }
    edit.endEditBlock();
    // The user's cursor and selection go back where they were in the text.
    QTextCursor after = textCursor();
    after.setPosition(placeAfter(anchor, replacements));
    after.setPosition(placeAfter(position, replacements), QTextCursor::KeepAnchor);
    setTextCursor(after);
}

}  // namespace veltrin
