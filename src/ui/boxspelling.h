// Spelling in the window's text boxes: misspelt words underlined in the multi-line boxes (as
// extra selections, which leave the box's document and its history alone) and in the one-line
// boxes (drawn over them), checked after a short pause and the visible text first, so that typing
// in a long text never waits for the spell checker; and the words of the boxes' context menu.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spelling/spelling.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWidget;

namespace veltrin {

class BoxWatch;

// A range of a box's text in its characters (for a multi-line box, its document's positions).
struct BoxRange {
    int from = 0;
    int to = 0;
    bool operator==(const BoxRange&) const = default;
};

class BoxSpelling : public QObject {
    Q_OBJECT

public:
    // How long typing must rest before its text is spelt.
    static constexpr int PauseMs = 300;

    // Dictionaries from the program folder's dictionaries/ and the system's; the user's own word
    // list from the settings folder.
    explicit BoxSpelling(const std::string& programFolder, QObject* parent = nullptr);
    ~BoxSpelling() override;

    // The pause from the next change on (the benchmarks measure a pass at every key).
    void setPause(int milliseconds) { pause_ = milliseconds; }
    int pause() const { return pause_; }

    // The language the boxes are spelt in; without a dictionary for it, spelling is off and
    // offMessage says so. Its dictionary is opened when a box is first spelt, on a thread of its
    // own: speller() has none until ready() is told.
    void setLanguage(const std::string& language);
    void openDictionary();
    LanguageSpeller* speller() const { return speller_; }
    const QString& offMessage() const { return offMessage_; }
    // The speller of another language (a translation's), with the same word lists; its dictionary
    // is opened here, the first time it is asked for. None where the language has no dictionary.
    LanguageSpeller* spellerOf(const std::string& language);

    // The project file whose word list (beside it) is used; empty while the briefing has none.
    void setProjectFile(const std::string& projectFile);
    bool hasProjectList() const { return !spelling_.projectListPath().empty(); }

    void watch(QLineEdit* box);
    void watch(QPlainTextEdit* box);

    // The underlined ranges of a watched box, in order (of a multi-line box, those in view).
    std::vector<BoxRange> misspelt(const QWidget* box) const;

    // The misspelt word at a place of a box (in the box's coordinates), for its context menu.
    struct Word {
        BoxRange range;
        QString text;
        QStringList suggestions;
    };
    std::optional<Word> misspeltAt(QWidget* box, const QPoint& at);

    // Puts the word's suggestions, "Add to Dictionary" and "Ignore All" at the top of a box's
    // context menu; take(box, range, suggestion) replaces the word.
    using Take = std::function<void(QWidget* box, BoxRange range, const QString& with)>;
    void addMenuItems(QMenu* menu, QWidget* box, const QPoint& at, const Take& take);

    // Whether a word is spelt right, asking the dictionary once a word.
    bool isRight(const QString& word);
    // Cached verdicts only: no value for a word not asked yet.
    std::optional<bool> knownVerdict(const QString& word) const;

    bool addToProject(const QString& word);
    bool addToUser(const QString& word);

signals:
    // Something for the window's status line.
    void status(const QString& message);
    // The language's dictionary is open (or known to be missing).
    void ready();
    // A word was taken as meant from the boxes' menu: what is misspelt is other than it was.
    void wordsChanged();

private:
    void languageReady(const std::string& language, LanguageSpeller* speller);
    void accepted(const QString& word);
    void respellAll();

    Spelling spelling_;
    std::string language_;
    bool opening_ = false;
    LanguageSpeller* speller_ = nullptr;
    QString offMessage_;
    QHash<QString, bool> verdicts_;
    int pause_ = PauseMs;
    std::vector<QPointer<BoxWatch>> watches_;
};

}  // namespace veltrin
