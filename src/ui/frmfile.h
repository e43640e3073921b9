// The file chooser: one small window for Open, Save and Import Map that lists the program folder's
// files of the mode's pattern; OK runs the mode's command on the main window, then closes it.
#pragma once

#include <QDialog>
#include <string>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltrin {

class frmMain;
class Platform;

class frmFile : public QDialog {
    Q_OBJECT

public:
    // The client area, in pixels.
    static constexpr int ClientWidth = 295;
    static constexpr int ClientHeight = 307;

    // A window of its own, not owned by the main window (which stays usable beside it), kept out
    // of the taskbar, destroyed when it closes.
    frmFile(frmMain& main, Platform& platform);

    // Lays the chooser out for the mode ("Open", "Save" or "Import"; any other text keeps the
    // design) and lists the program folder afresh, with an empty name box and nothing selected.
    // OK acts on this same mode, so the chooser's look and its action never disagree.
    void layOut(const std::string& mode);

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
    void importMap();

    frmMain& main_;
    Platform& platform_;
    std::string mode_;

    QListWidget* filFile_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace veltrin
