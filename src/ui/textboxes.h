// The text boxes that show the document's Windows-1252 texts: a one-line and a multi-line box that
// show a text, store the user's edits back, and show what they store: no straight double quotes,
// and '?' for a character that Windows-1252 cannot hold.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <optional>
#include <string>

namespace veltrin {

// A one-line box holds as much as a document text can, and keeps every character it is given.
class LineBox : public QLineEdit {
public:
    explicit LineBox(QWidget* parent = nullptr);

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

    // What the box is known to show, so that showing a text of many megabytes again costs one
    // comparison of its bytes instead of converting it whole: the document bytes of the last show
    // or store, and the box's text then (shared with the box, so comparing it is free while the
    // box keeps it; a change of the text since makes the bytes stale).
    std::optional<std::string> knownBytes_;
    QString knownText_;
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
