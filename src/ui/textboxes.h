// The text boxes that show the document's Windows-1252 texts: a one-line and a multi-line box that
// show a text, store the user's edits back, and show what they store: no straight double quotes,
// and '?' for a character that Windows-1252 cannot hold.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/textchange.h"

namespace veltrin {

// What a box knows of the document bytes it last showed or stored, without a copy of them (a copy
// of a mission text would be ten megabytes more for each box): their length and a 64-bit hash, so
// that telling whether a text is still those bytes costs one pass over it, as a comparison would.
// Two texts of the same length pass for equal only when their hashes collide, one in 2^64.
class KnownBytes {
public:
    KnownBytes() = default;
    explicit KnownBytes(std::string_view bytes);

    bool known() const { return known_; }
    std::size_t size() const { return size_; }
    bool matches(std::string_view bytes) const;
    void forget() { known_ = false; }

private:
    std::size_t size_ = 0;
    std::size_t hash_ = 0;
    bool known_ = false;
};

// A one-line box holds as much as a document text can, and keeps every character it is given.
// A text longer than a line's worth is shown cut: the box shows its start (up to the first line
// break), is read-only while it does, and its tooltip shows the whole text. The document keeps the
// whole text; a cut box stores nothing, so showing never changes the stored bytes. (The toolkit's
// one-line box lays out and draws its whole text at every change and paint, hundreds of megabytes
// and seconds for a text of ten.)
class LineBox : public QLineEdit {
public:
    // The most characters a box shows; a longer text is shown cut.
    static constexpr qsizetype LineLength = 1000;

    explicit LineBox(QWidget* parent = nullptr);

    bool isCut() const { return cut_; }

    // Sets the box to the document text, unless it already shows it: setting a text raises the
    // box's change handling, as a typed change does.
    void showText(const std::string& bytes);
    // The box's change handling: straight quotes and characters the document cannot hold replaced
    // first, the cursor kept (that change stores the text through this same handling, nested),
    // else the box's text stored into the document text.
    void storeEdit(std::string& bytes);

private:
    void storeText(std::string& bytes);
    void remember(const std::string& bytes);
    bool event(QEvent* event) override;

    // What the box is known to show, so that showing a text of many megabytes again costs one
    // pass over its bytes instead of converting it whole: the document bytes of the last show or
    // store, and the box's text then (shared with the box, so comparing it is free while the box
    // keeps it; a change of the text since makes the bytes stale).
    KnownBytes known_;
    QString knownText_;
    bool cut_ = false;
    // A cut box's tooltip: the start of the whole text, and its length.
    std::string tipStart_;
    std::size_t wholeLength_ = 0;
};

// A multi-line box's whole text, line breaks as '\n', no-break spaces kept.
QString linesText(const QPlainTextEdit* box);

// A multi-line box turns a lone CR into a line break, so that is what a document text shows there;
// Tab moves on to the next control.
//
// An edit stores only what it changed: the box's document reports the place and the characters
// taken out and put in, which become bytes at their place in the text (the box's characters stand
// one for one for the bytes, but for CR LF, one line break). A text of ten megabytes then costs a
// key what the key changed, not two conversions of the whole. Where the box's characters do not
// stand so for the bytes (a character outside the basic plane typed, which is one '?'), the box
// stores its whole text, as it does after a text is set.
class LinesBox : public QPlainTextEdit {
public:
    explicit LinesBox(QWidget* parent = nullptr);

    void showText(const std::string& bytes);
    void storeEdit(std::string& bytes);

    // A box set so takes a new text only while its page is in front: behind, showText empties
    // it, and the window shows the text again when the page comes to the front. A mission text
    // of megabytes then costs what it takes to show once its tab is opened; a text the box
    // already shows stays, with its place, when the page goes behind.
    void setShownOnlyInFront(bool onlyInFront) { onlyInFront_ = onlyInFront; }

    // Whether the next store of bytes will know its change, and then the change of the last store.
    bool knowsChangeOf(const std::string& bytes) const;
    const std::optional<TextChange>& lastChange() const { return lastChange_; }

private:
    void storeText(std::string& bytes);
    void remember(const std::string& bytes);
    void contentsChanged(int position, int removed, int added);
    std::size_t byteOf(std::size_t character) const;
    // Makes the characters from-to show what is stored (straight quotes typographic, characters
    // outside the code page '?'); false when they do already.
    bool replaceStoredForm(int from, int to);

    // The document bytes of the last show or store, the places of their CR LF pairs (valid when
    // the box's characters stand one for one for the other bytes), and the change the box's
    // document reported since, not yet stored: its place, where what it took out ends (the bytes
    // taken out are read from the document text when the change is stored, which is then still
    // the known bytes) and what it put in.
    KnownBytes known_;
    std::vector<std::size_t> lineBreaks_;
    bool placesKnown_ = false;
    std::optional<TextChange> pending_;
    std::size_t pendingRemovedEnd_ = 0;
    int pendingFrom_ = 0;
    int pendingTo_ = 0;
    std::optional<TextChange> lastChange_;
    int replacingQuotes_ = 0;
    int showing_ = 0;
    bool onlyInFront_ = false;
};

}  // namespace veltrin
