// The About box: the program's name, a credit and its version. Its title bar has no buttons; the
// Close button (Enter presses it) closes it, and so does Esc, as in every dialog of the desktop.
#pragma once

#include <QDialog>

namespace veltrin {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    // The client area, in pixels.
    static constexpr int ClientWidth = 312;
    static constexpr int ClientHeight = 168;

    explicit frmAbout(QWidget* parent = nullptr);

private slots:
    void cmdClose_Click();
};

}  // namespace veltrin
