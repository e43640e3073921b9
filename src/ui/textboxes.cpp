// Showing a document text in a box, storing the box's text back only when it differs from what the
// text shows (so showing stores nothing, and bytes a box cannot show as they are, such as a lone CR
// or LF in a multi-line text, survive being shown), and the straight-quote rule on the box's text.
#include "ui/textboxes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <limits>
#include <utility>
#include <vector>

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

// The typographic quote for each straight one, by its place in the box's text; the project file
// has no way to hold a straight one. A character outside the basic plane is two places here, and
// neither of them opens a quote, as that character does not in the document's bytes.
std::vector<std::pair<int, QChar>> quoteReplacements(const QString& text)
{
    std::vector<std::pair<int, QChar>> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QChar('"'))
            continue;
        const bool opens = i == 0 || opensQuote(text[i - 1].unicode());
        found.emplace_back(static_cast<int>(i), opens ? OpeningQuote : ClosingQuote);
    }
    return found;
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
    const auto replacements = quoteReplacements(text());
    if (replacements.empty()) {
        storeText(bytes);
        return;
    }
    QString replaced = text();
    for (const auto& [at, quote] : replacements)
        replaced[at] = quote;
    const int cursor = cursorPosition();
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
    const auto replacements = quoteReplacements(linesText(this));
    if (replacements.empty()) {
        storeText(bytes);
        return;
    }
    // One edit block: the box reports one change, and the user can still undo the typing.
    const QTextCursor before = textCursor();
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const auto& [at, quote] : replacements) {
        edit.setPosition(at);
        edit.setPosition(at + 1, QTextCursor::KeepAnchor);
        edit.insertText(QString(quote));
    }
    edit.endEditBlock();
    // Each quote keeps its length, so the user's cursor and selection go back where they were.
    QTextCursor after = textCursor();
    after.setPosition(before.anchor());
    after.setPosition(before.position(), QTextCursor::KeepAnchor);
    setTextCursor(after);
}

}  // namespace veltrin
