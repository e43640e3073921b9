// The About box's layout: fixed places, as on the main window.
#include "ui/frmabout.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "ui/pictures.h"
#include "veltrin/version.h"

namespace veltrin {

namespace {

// "MS Sans Serif" 9.75 pt where it exists; elsewhere the font matcher picks the nearest sans serif.
QFont labelFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint at, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(labelFont(bold));
    label->move(at);
    // No layout sizes the label, so it takes the size of its text; this has to follow setFont, as
    // bold and plain text differ in width.
    label->adjustSize();
    return label;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar buttons, and WindowTitleHint brings back the
// title alone.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmAbout");
    setWindowTitle("About");
    setWindowIcon(programIcon());
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    // The picture ends at x = 19 + 32 = 51, five pixels before the labels at 56.
    image->setGeometry(19, 56, 32, 32);
    image->setPixmap(programPicture());

    addLabel(this, "Label1", ProgramName, {56, 57}, true);
    addLabel(this, "Label2", "Written by the Veltrin editor team", {56, 72}, false);
    addLabel(this, "Label3", QStringLiteral("Version ") + ProgramVersion, {56, 91}, true);

    auto* close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    // The button's lower edge is at 129 + 31 = 160, within the client height of 168.
    close->setGeometry(79, 129, 145, 31);
    close->setDefault(true);
    close->setFocus();
    connect(close, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);
}

// Ends the dialog as accepted, while Esc ends it as rejected. Neither deletes it, as no
// delete-on-close attribute is set here.
void frmAbout::cmdClose_Click() { accept(); }

}  // namespace veltrin
