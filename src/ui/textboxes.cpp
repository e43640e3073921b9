// One-line boxes keep every character they are given; multi-line boxes turn a lone CR into a line
// break, so that is what a document text shows there.
#include "ui/textboxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "projectfile/typographicquotes.h"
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

// What a box is known to show, kept on the box, so that showing a text of many megabytes again
// costs one comparison of its bytes instead of converting it whole: the document bytes of the
// last show or store and, for a one-line box, the text it had then (shared with the box, so the
// comparison is free while the box keeps it). A multi-line box forgets its bytes at every change
// of its document, which comes before the box's own change handling stores them anew.
constexpr const char* ShownBytes = "veltrinShownBytes";
constexpr const char* ShownText = "veltrinShownText";
constexpr const char* Watched = "veltrinWatched";

bool sameBytes(const QVariant& known, const std::string& bytes)
{
    if (!known.isValid())
        return false;
    const QByteArray b = known.toByteArray();
    return static_cast<std::size_t>(b.size()) == bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), b.constData());
}

QVariant bytesValue(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool knownToShow(const QLineEdit* box, const std::string& bytes)
{
    const QVariant text = box->property(ShownText);
    return text.isValid() && text.toString() == box->text() && sameBytes(box->property(ShownBytes), bytes);
}

bool knownToShow(const QPlainTextEdit* box, const std::string& bytes)
{
    return sameBytes(box->property(ShownBytes), bytes);
}

void remember(QLineEdit* box, const std::string& bytes)
{
    box->setProperty(ShownText, box->text());
    box->setProperty(ShownBytes, bytesValue(bytes));
}

void remember(QPlainTextEdit* box, const std::string& bytes)
{
    if (!box->property(Watched).toBool()) {
        QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                         [box] { box->setProperty(ShownBytes, QVariant()); });
        box->setProperty(Watched, true);
    }
    box->setProperty(ShownBytes, bytesValue(bytes));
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
    if (knownToShow(box, bytes))
        return;
    const QString shown = shownOnOneLine(bytes);
    if (boxText(box) != shown)
        box->setText(shown);
    remember(box, bytes);
}

void showText(QPlainTextEdit* box, const std::string& bytes)
{
    if (knownToShow(box, bytes))
        return;
    if (boxText(box) != shownOnLines(bytes))
        box->setPlainText(textForWidget(bytes));
    remember(box, bytes);
}

void storeText(QLineEdit* box, std::string& bytes)
{
    const QString text = boxText(box);
    if (text != shownOnOneLine(bytes))
        bytes = textFromWidget(text);
    remember(box, bytes);
}

void storeText(QPlainTextEdit* box, std::string& bytes)
{
    const QString text = boxText(box);
    if (text != shownOnLines(bytes))
        bytes = textFromWidget(text);
    remember(box, bytes);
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
