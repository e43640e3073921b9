// One-line boxes keep every character they are given; multi-line boxes turn a lone CR into a line
// break, so that is what a document text shows there.
#include "ui/textboxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>
#include <vector>

#include "projectfile/quotes.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

QString shownOnOneLine(const std::string& bytes) { return textForWidget(bytes); }

QString shownOnLines(const std::string& bytes)
{
    QString text = textForWidget(bytes);
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

// The typographic quote for each straight one, by its place in the box's text. The rule is that
// of the document's bytes; a character outside the basic plane is one byte there but two places here.
std::vector<std::pair<int, QChar>> quoteReplacements(const QString& text)
{
    std::vector<std::pair<int, QChar>> found;
    if (!text.contains(QChar('"')))
        return found;
    const QString typographic = fromCp1252(withTypographicQuotes(toCp1252(text)));
    qsizetype byte = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++byte) {
        if (text[i] == QChar('"'))
            found.emplace_back(static_cast<int>(i), typographic[byte]);
        else if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return found;
}

}  // namespace

QString boxText(const QLineEdit* box) { return box->text(); }

QString boxText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

void showText(QLineEdit* box, const std::string& bytes)
{
    const QString shown = shownOnOneLine(bytes);
    if (boxText(box) != shown)
        box->setText(shown);
}

void showText(QPlainTextEdit* box, const std::string& bytes)
{
    if (boxText(box) != shownOnLines(bytes))
        box->setPlainText(textForWidget(bytes));
}

void storeText(const QLineEdit* box, std::string& bytes)
{
    const QString text = boxText(box);
    if (text != shownOnOneLine(bytes))
        bytes = textFromWidget(text);
}

void storeText(const QPlainTextEdit* box, std::string& bytes)
{
    const QString text = boxText(box);
    if (text != shownOnLines(bytes))
        bytes = textFromWidget(text);
}

bool replaceStraightQuotes(QLineEdit* box)
{
    const auto replacements = quoteReplacements(box->text());
    if (replacements.empty())
        return false;
    QString text = box->text();
    for (const auto& [at, quote] : replacements)
        text[at] = quote;
    const int cursor = box->cursorPosition();
    box->setText(text);
    box->setCursorPosition(cursor);
    return true;
}

bool replaceStraightQuotes(QPlainTextEdit* box)
{
    const auto replacements = quoteReplacements(boxText(box));
    if (replacements.empty())
        return false;
    // One edit block: the box reports one change, and the user can still undo the typing.
    const QTextCursor before = box->textCursor();
    QTextCursor edit(box->document());
    edit.beginEditBlock();
    for (const auto& [at, quote] : replacements) {
        edit.setPosition(at);
        edit.setPosition(at + 1, QTextCursor::KeepAnchor);
        edit.insertText(QString(quote));
    }
    edit.endEditBlock();
    // Each quote keeps its length, so the user's cursor and selection go back where they were.
    QTextCursor after = box->textCursor();
    after.setPosition(before.anchor());
    after.setPosition(before.position(), QTextCursor::KeepAnchor);
    box->setTextCursor(after);
    return true;
}

void storeEdit(QLineEdit* box, std::string& bytes)
{
    if (!replaceStraightQuotes(box))
        storeText(box, bytes);
}

void storeEdit(QPlainTextEdit* box, std::string& bytes)
{
    if (!replaceStraightQuotes(box))
        storeText(box, bytes);
}

}  // namespace veltrin
