// The check window: the briefing check's findings on the main window's document, kept current as
// the document changes, with the mission rules for a mission name; a chosen finding is handed on.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/briefingcheck.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrin {

class frmCheck : public QDialog {
    Q_OBJECT

public:
    // The client area, in pixels.
    static constexpr int ClientWidth = 560;
    static constexpr int ClientHeight = 372;

    // A window of its own like the file chooser: no owner, no taskbar button, destroyed when it
    // closes. It reads the document it is given for as long as it lives; the mission folder lies
    // below gameFolder. Its first check is pending, as after documentChanged: the setters below
    // only add to it, so a window set up before it is shown checks once (checkNow, or the event
    // loop), however many of them it is given.
    frmCheck(const BriefingDocument& document, std::string gameFolder, const QFont& font);

    // Runs the pending check, or checks again, at once.
    void checkNow();

    // Each setter checks again, at once unless a check is pending. At full size one check takes
    // a good part of a second.
    // Fills the mission boxes (an empty name: the document's rules only) and checks again.
    void setMission(const std::string& name, bool singlePlayer);
    // The file the briefing belongs to (empty for none) and the findings about it as it was
    // opened (none for a briefing that is not from a file as it was read), listed first. Checks
    // again, once the event that told it is done, when either has changed: the sounds of the
    // briefing's length are looked for by the file's name.
    void setFile(std::string path, std::vector<Finding> findings);
    // The speller the spelling rule asks (none: no spelling) and checks again.
    void setSpeller(const WordSpeller* speller);
    // Checks the document in the language of this translation file (empty: the source), read
    // anew at each check.
    void setTranslation(const std::string& file);
    // The speller of a translation's language (none: its texts are not spelt), asked at each check
    // of a translation; the source's speller never spells a translation.
    using SpellerOf = std::function<const WordSpeller*(const std::string& language)>;
    void setTranslationSpellers(SpellerOf spellerOf);
    // Where the preview finds the sounds when no mission is named (the mission of the project's
    // own name), asked at each check for the briefing's length; without it, the game folder.
    void setBriefingSoundFolders(std::function<SoundFolders()> folders);

public slots:
    // The document changed: it is checked again once the event that changed it is done, so that
    // the many changes of one command, or of one key at a document of full size, cost one check.
    void documentChanged();

signals:
    // Enter or a double-click on a finding: where it is.
    void findingChosen(veltrin::Where where);

private slots:
    void lstFindings_Activated(QTreeWidgetItem* item);
    void txtMission_Change();
    void chkMultiplayer_Click();

private:
    // One finding as the list shows it; a check that gives the same rows leaves the list alone.
    struct Row {
        Finding finding;
        QString where;
        QString text;
        bool operator==(const Row&) const = default;
    };

    void runCheck();
    // A setter's check: at once, or the pending one.
    void recheck();
    Row rowFor(const Finding& finding) const;
    void showRows(std::vector<Row> rows);

    const BriefingDocument& document_;
    std::string translation_;
    std::optional<TranslatedDocument> translated_;  // of the last check, with a translation
    std::string gameFolder_;
    std::string file_;
    std::vector<Finding> fileFindings_;
    const WordSpeller* speller_ = nullptr;
    SpellerOf translationSpeller_;
    std::function<SoundFolders()> briefingSoundFolders_;
    QTimer recheck_;
    std::vector<Row> rows_;

    QTreeWidget* lstFindings_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    QLabel* lblMission_ = nullptr;
    QLineEdit* txtMission_ = nullptr;
    QCheckBox* chkMultiplayer_ = nullptr;
};

}  // namespace veltrin
