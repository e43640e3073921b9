// The text boxes that show the document's Windows-1252 texts: a one-line and a multi-line box that
// show a text, store the user's edits back, and keep straight double quotes out.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <optional>
#include <string>

namespace veltrin {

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
    // The box's change handling: straight quotes replaced first (that change stores the text
    // through this same handling, nested), else the box's text stored into the document text.
    void storeEdit(std::string& bytes);

private:
    void storeText(std::string& bytes);
    void remember(const std::string& bytes);
    bool event(QEvent* event) override;

    // What the box is known to show, so that showing a text of many megabytes again costs one
    // comparison of its bytes instead of converting it whole: the document bytes of the last show
    // or store, and the box's text then (shared with the box, so comparing it is free while the
    // box keeps it; a change of the text since makes the bytes stale).
    std::optional<std::string> knownBytes_;
    QString knownText_;
    bool cut_ = false;
};

// A multi-line box turns a lone CR into a line break, so that is what a document text shows there;
// Tab moves on to the next control.
class LinesBox : public QPlainTextEdit {
public:
    explicit LinesBox(QWidget* parent = nullptr);

    void showText(const std::string& bytes);
    void storeEdit(std::string& bytes);

private:
    void storeText(std::string& bytes);

    // The document bytes of the last show or store; forgotten at every change of the box's
    // document, which comes before the box's own change handling stores the text anew.
    std::optional<std::string> knownBytes_;
};

}  // namespace veltrin
