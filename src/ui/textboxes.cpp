// Showing a document text in a box, storing the box's text back only when it differs from what the
// text shows (so showing stores nothing, and bytes a box cannot show as they are, such as a lone CR
// or LF in a multi-line text, survive being shown), and the box showing what it stores: straight
// quotes turned typographic and characters Windows-1252 cannot hold turned into '?' in the box.
#include "ui/textboxes.h"

#include <QHashFunctions>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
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

// The toolkit's hash of bytes is one pass at about the speed of a comparison of them where the
// processor has AES instructions (most); a seed is needed for that form.
constexpr std::size_t KnownBytesSeed = 0x9e3779b97f4a7c15u;
static_assert(sizeof(std::size_t) == 8, "the known bytes' hash is 64 bits");

}  // namespace

QString linesText(const QPlainTextEdit* box)
{
    // Read raw, since the plain text would turn no-break spaces (0xA0) into blanks.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

KnownBytes::KnownBytes(std::string_view bytes)
    : size_(bytes.size()), hash_(qHashBits(bytes.data(), bytes.size(), KnownBytesSeed)), known_(true)
{
}

bool KnownBytes::matches(std::string_view bytes) const
{
    return known_ && bytes.size() == size_ && qHashBits(bytes.data(), bytes.size(), KnownBytesSeed) == hash_;
}

LineBox::LineBox(QWidget* parent) : QLineEdit(parent)
{
    // Qt's default would cut at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

void LineBox::showText(const std::string& bytes)
{
    if (knownText_ == text() && known_.matches(bytes))
        return;
    // Only the start of a long text is converted: a cut box shows no more.
    const bool cut = bytes.size() > static_cast<std::size_t>(LineLength);
    QString shown = shownOnOneLine(cut ? bytes.substr(0, static_cast<std::size_t>(LineLength) + 1) : bytes);
    if (cut) {
        const qsizetype lineEnd = shown.indexOf(QChar('\n'));
        shown.truncate(std::min(lineEnd < 0 ? shown.size() : lineEnd, LineLength));
    }
    // The state comes first: setting the text runs the box's change handling, which stores
    // nothing from a cut box.
    cut_ = cut;
    setReadOnly(cut);
    if (text() != shown)
        setText(shown);
    if (cut)
        setCursorPosition(0);
    remember(bytes);
}

void LineBox::storeText(std::string& bytes)
{
    if (cut_)
        return;
    if (text() != shownOnOneLine(bytes))
        bytes = textFromWidget(text());
    remember(bytes);
}

bool LineBox::event(QEvent* event)
{
    // A cut box's tooltip is made from the whole text when it is asked for, so that nothing holds
    // the whole text as characters; a tooltip of more than a screenful shows its start.
    if (cut_ && event->type() == QEvent::ToolTip) {
        QString tip = textForWidget(tipStart_);
        if (wholeLength_ > tipStart_.size())
            tip += QString::fromUtf8("\u2026");
        tip = QString("Read-only here: this text of %1 characters is shown cut.\n\n").arg(wholeLength_) + tip;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal), this);
        return true;
    }
    // A text box keeps Del for its characters; a box that shows a cut text read-only would let
    // the key go to the window, where it deletes the whole action the box belongs to.
    if (cut_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void LineBox::remember(const std::string& bytes)
{
    knownText_ = text();
    known_ = KnownBytes(bytes);
    // What the tooltip shows of a cut text: more than a screenful shows its start.
    constexpr std::size_t TipLength = 20000;
    wholeLength_ = bytes.size();
    tipStart_ = cut_ ? bytes.substr(0, TipLength) : std::string();
}

void LineBox::storeEdit(std::string& bytes)
{
    if (cut_)
        return;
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
    connect(document(), &QTextDocument::contentsChange, this, &LinesBox::contentsChanged);
}

void LinesBox::showText(const std::string& bytes)
{
    if (known_.matches(bytes))
        return;
    // A new text for a box behind its tab waits for the tab: the box lets go of the old one.
    if (onlyInFront_ && !isVisibleTo(window())) {
        if (!document()->isEmpty()) {
            ++showing_;
            clear();
            --showing_;
        }
        known_.forget();
        pending_.reset();
        return;
    }
    // A text of another length differs without a comparison of the whole (CR LF is one character).
    std::size_t pairs = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++pairs;
    const bool sameLength = static_cast<std::size_t>(document()->characterCount() - 1) == bytes.size() - pairs;
    if (!sameLength || linesText(this) != shownOnLines(bytes)) {
        // What the box shows comes from the bytes: its change handling stores nothing then, so the
        // bytes stay as they are also where the box cannot show them one for one.
        ++showing_;
        setPlainText(textForWidget(bytes));
        --showing_;
    }
    remember(bytes);
}

void LinesBox::remember(const std::string& bytes)
{
    known_ = KnownBytes(bytes);
    pending_.reset();
    lineBreaks_.clear();
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        lineBreaks_.push_back(at);
    // One character for each byte but the pairs: anything else (a CR LF the box took for two
    // breaks, a character outside the basic plane) leaves the places unknown until the next show.
    placesKnown_ = static_cast<std::size_t>(document()->characterCount() - 1) ==
                   bytes.size() - lineBreaks_.size();
}

// The byte place of a character place: each CR LF pair before it is two bytes for one character.
std::size_t LinesBox::byteOf(std::size_t character) const
{
    std::size_t lo = 0;
    std::size_t hi = lineBreaks_.size();
    while (lo < hi) {  // the pairs whose character place (their byte place less those before) is below
        const std::size_t mid = (lo + hi) / 2;
        if (lineBreaks_[mid] - mid < character)
            lo = mid + 1;
        else
            hi = mid;
    }
    return character + lo;
}

void LinesBox::contentsChanged(int position, int removed, int added)
{
    // A change that comes on top of one not yet stored, or that the places cannot tell, makes the
    // next store take the box's whole text.
    const bool usable = known_.known() && placesKnown_ && !pending_ && position >= 0 && removed >= 0 &&
                        added >= 0;
    const std::size_t characters = known_.known() ? known_.size() - lineBreaks_.size() : 0;
    const int length = document()->characterCount() - 1;
    if (!usable || static_cast<std::size_t>(position + removed) > characters ||
        position + added > length) {
        known_.forget();
        pending_.reset();
        return;
    }
    QTextCursor range(document());
    range.setPosition(position);
    range.setPosition(position + added, QTextCursor::KeepAnchor);
    QString inserted = range.selectedText();
    for (QChar& c : inserted)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QChar('\n');
    TextChange change;
    change.at = byteOf(static_cast<std::size_t>(position));
    pendingRemovedEnd_ = byteOf(static_cast<std::size_t>(position + removed));
    change.inserted = textFromWidget(inserted);
    // A character the box shows otherwise than it stores (one outside the code page, which the
    // box then turns into '?') leaves the places unknown: the store takes the whole text.
    if (std::any_of(inserted.begin(), inserted.end(), [](QChar c) { return !cp1252ByteOf(c.unicode()); })) {
        known_.forget();
        return;
    }
    pending_ = std::move(change);
    pendingFrom_ = position;
    pendingTo_ = position + added;
}

bool LinesBox::knowsChangeOf(const std::string& bytes) const
{
    return pending_ && known_.matches(bytes);
}

void LinesBox::storeText(std::string& bytes)
{
    const QString text = linesText(this);
    if (text != shownOnLines(bytes))
        bytes = textFromWidget(text);
    remember(bytes);
}

void LinesBox::storeEdit(std::string& bytes)
{
    if (showing_ > 0)
        return;
    if (replacingQuotes_ == 0)
        lastChange_.reset();
    if (!knowsChangeOf(bytes)) {
        // The whole text, as after a text is set.
        pending_.reset();
        if (!replaceStoredForm(0, document()->characterCount() - 1))
            storeText(bytes);
        return;
    }
    TextChange change = std::move(*pending_);
    pending_.reset();
    // The text is still the known bytes: what the change took out stands there.
    change.removed = bytes.substr(change.at, pendingRemovedEnd_ - change.at);
    change.apply(bytes);
    known_ = KnownBytes(bytes);
    // The pairs behind the change move with it; those in what it put in join them.
    const std::size_t removedEnd = change.at + change.removed.size();
    std::vector<std::size_t> breaks;
    breaks.reserve(lineBreaks_.size() + 1);
    for (const std::size_t at : lineBreaks_)
        if (at + 1 < change.at)
            breaks.push_back(at);
    for (std::size_t at = change.inserted.find("\r\n"); at != std::string::npos;
         at = change.inserted.find("\r\n", at + 2))
        breaks.push_back(change.at + at);
    for (const std::size_t at : lineBreaks_)
        if (at >= removedEnd)
            breaks.push_back(at - change.removed.size() + change.inserted.size());
    lineBreaks_ = std::move(breaks);
    if (!placesKnown_)
        remember(bytes);  // counted anew from the box, which the next store then takes whole
    const bool quoted = change.inserted.find('"') != std::string::npos;
    lastChange_ = lastChange_ ? TextChange::combined(*lastChange_, change, bytes) : std::move(change);
    // Only what the change put in can hold a straight quote.
    if (quoted)
        replaceStoredForm(pendingFrom_, pendingTo_);
}

bool LinesBox::replaceStoredForm(int from, int to)
{
    // The character before the range decides whether a quote at its start opens.
    const int start = from > 0 ? from - 1 : 0;
    QTextCursor range(document());
    range.setPosition(start);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QString text = range.selectedText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QChar('\n');
    auto replacements = storedFormReplacements(text);
    if (from > 0 && !replacements.empty() && replacements.front().at == 0)
        replacements.erase(replacements.begin());  // the character before belongs to no change
    if (replacements.empty())
        return false;
    for (Replacement& r : replacements)
        r.at += start;
    ++replacingQuotes_;
    // One edit block: the box reports the replacements as one change. From the end, so that the
    // places of the replacements still to come stay as they were.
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
    --replacingQuotes_;
    return true;
}

}  // namespace veltrin
