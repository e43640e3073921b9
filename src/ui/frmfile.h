// The file chooser: one small window for Open, Save and Import Map that lists the program folder's
// files of the mode's pattern; OK hands the mode and the chosen name on, then closes the chooser.
#pragma once

#include <QDialog>
#include <string>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltrin {

class Platform;

// What the chooser is shown for: one of the main window's three File commands.
enum class ChooserMode { Open, Save, Import };

// The document's FileMode text for the mode: "Open", "Save" or "Import".
const char* fileModeText(ChooserMode mode);

class frmFile : public QDialog {
    Q_OBJECT

public:
    // The client area, in pixels.
    static constexpr int ClientWidth = 295;
    static constexpr int ClientHeight = 307;

    // A window of its own, not owned by the main window (which stays usable beside it), kept out
    // of the taskbar, destroyed when it closes. The platform gives the folder it lists.
    frmFile(Platform& platform, const QFont& font);

    // Lays the chooser out for the mode and lists the program folder afresh, with an empty name
    // box and nothing selected (nothing looks selected either; the first Down or Up selects the
    // first file). OK hands on this same mode, so the chooser's look and what its OK
    // does never disagree.
    void layOut(ChooserMode mode);
    // The mode the chooser is laid out for.
    ChooserMode mode() const { return mode_; }

signals:
    // OK was pressed: the mode the chooser is laid out for and the name it gives (the file
    // selected in the list for Open and Import, the name box's text for Save), a bare file name
    // in the file system's encoding, empty when there is none. The chooser closes once the
    // receivers have returned, so their messages come first.
    void chosen(veltrin::ChooserMode mode, const std::string& name);

protected:
    // Escape does nothing: only OK, Cancel and the close box end the chooser.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void filFile_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // The bare name of the file selected in the list, empty when none is.
    std::string selectedName() const;

    Platform& platform_;
    ChooserMode mode_ = ChooserMode::Open;

    QListWidget* filFile_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace veltrin
