// The widget tests' fixture for the file chooser: the real main window with its program folder,
// and helpers that find the chooser among the top-level windows and use it as the user does.
#pragma once

#include <QDialog>
#include <QImage>

#include "projectfile/projectfile.h"
#include "support/mainwindow.h"
#include "support/toolwindow.h"

namespace veltrin::testing {

class ChooserTest : public MainWindowTest {
protected:
    // The chooser that is open, or nullptr.
    QDialog* chooser() { return openToolWindow<QDialog>("frmFile"); }

    // The chooser's control of that name; the chooser must be open.
    template <typename Control>
    Control* in(const char* name)
    {
        return controlIn<Control>("frmFile", name);
    }
    QListWidget* files() { return in<QListWidget>("filFile"); }
    QLineEdit* nameBox() { return in<QLineEdit>("txtFile"); }
    QPushButton* okButton() { return in<QPushButton>("cmdOK"); }

    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < files()->count(); ++i)
            names << files()->item(i)->text();
        return names;
    }

    // Opens the chooser through the File menu, for Open, Save or Import Map.
    void command(const QString& item)
    {
        chooseMenu("&File", item);
        ASSERT_NE(chooser(), nullptr) << item.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser()));
    }

    // Clicks the file of that name in the list.
    void pick(const QString& name)
    {
        const QList<QListWidgetItem*> found = files()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {},
                          files()->visualItemRect(found.front()).center());
    }

    void pressOK() { QTest::mouseClick(okButton(), Qt::LeftButton); }
    void pressCancel() { QTest::mouseClick(in<QPushButton>("cmdCancel"), Qt::LeftButton); }

    // The command through the chooser as a user gives it: the menu item, a file picked (none for
    // an empty name), OK.
    void openFile(const QString& name)
    {
        command("Open");
        if (!name.isEmpty())
            pick(name);
        pressOK();
    }
    void importMap(const QString& name)
    {
        command("Import Map");
        if (!name.isEmpty())
            pick(name);
        pressOK();
    }
    void saveAs(const QString& name)
    {
        command("Save");
        typeOver(nameBox(), name);
        pressOK();
    }

    // A picture file in the program folder: one colour with a single pixel of another.
    void writePicture(const char* name, QSize size, QColor ground, QPoint dot, QColor dotColour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(ground);
        image.setPixelColor(dot, dotColour);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.file(name)), "BMP"));
    }

    // The map area as it is drawn, marker included.
    QImage mapShown() { return find<QWidget>("imgMap")->grab().toImage(); }

    void writeProject(const char* name, const BriefingDocument& d) { folder.write(name, projectFileText(d)); }
};

}  // namespace veltrin::testing
