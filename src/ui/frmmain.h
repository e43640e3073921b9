// The main window: the action list with its commands, the mission texts, the map with the
// objective marker, the action editor panel, and the menus.
#pragma once

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <array>
#include <cstdint>

#include "document/briefingdocument.h"
#include "ui/frmfile.h"
#include "ui/qtplatform.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPixmap;
class QPushButton;

namespace veltrin {

class LineBox;
class LinesBox;
class MapArea;
class TabContainer;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // The client area of the window, in pixels.
    static constexpr int ClientWidth = 586;
    static constexpr int ClientHeight = 454;

    // Builds the window and shows the document's first action, as at the program's start. The
    // window, its file chooser and the commands they run use platform (the window's own Qt one
    // when none is given) for their boxes, prompts, pointer and program folder.
    explicit frmMain(Platform* platform = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    BriefingDocument& document() { return document_; }

    // Rebuilds the action list from the document and selects the entry of CurAction, which shows
    // that action; then refills the mission text boxes and sets the Delete and Bump buttons.
    void ListActions();
    // Shows Actions[index] in the editor panel and the mission texts in their boxes. Showing stores
    // the shown values back into the selected action, so index must be CurAction.
    void DispAction(std::uint8_t index);

    // The map picture, shown until the next one; it is no part of the document.
    void setMapPicture(const QPixmap& picture);

private slots:
    void lstActions_Click();

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdUpdate_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    // The menu commands, in frmmain_commands.cpp.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuImport_Click();
    void mnuBrfOnly_Click();
    void mnuTEMOnly_Click();
    void mnuDSCOnly_Click();
    void mnuCompileAll_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void frmFile_OK(veltrin::ChooserMode mode, const std::string& name);

    void optFlavor_Click(int index);
    void optColor_Click(int index);
    void cmdSlot_Click();

    void txtCaption_Change();
    void txtText_Change();
    void txtCut_Change();
    void txtSound_Change();
    void txtTimer_Change();
    void txtTerrain_Change();
    void txtDescription_Change();
    void txtVictory_Change();
    void txtDefeat_Change();

    void imgMap_MouseDown(Qt::MouseButtons buttons, QPointF at);
    void imgMap_MouseMove(Qt::MouseButtons buttons, QPointF at);

private:
    void buildLeftHalf(QWidget* client);
    void buildRightHalf(QWidget* client);
    void buildActionPanel(QWidget* client);
    // Every menu and menu item of the window, each item wired to its handler as it is made.
    void buildMenus();
    void connectSignals();

    void showMissionTexts();
    void applyButtonRule();
    void placeObjective(QPointF at);
    void showSlot(std::uint8_t slot);

    // Sets FileMode and shows the chooser laid out for the mode: a new one, or the open one, laid
    // out anew for another mode, so that its look and its OK always belong to the mode of the last
    // command. The open one of the same mode comes to the front as it is, typing and choice kept.
    void showChooser(ChooserMode mode);
    void importMap(const std::string& name);

    BriefingDocument document_;
    QtPlatform ownPlatform_{this};
    Platform& platform_;
    QPointer<frmFile> chooser_;

    QListWidget* lstActions_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdUpdate_ = nullptr;
    QPushButton* cmdUp_ = nullptr;
    QPushButton* cmdDown_ = nullptr;

    TabContainer* tabExtra_ = nullptr;
    LineBox* txtTerrain_ = nullptr;
    LinesBox* txtDescription_ = nullptr;
    LinesBox* txtVictory_ = nullptr;
    LinesBox* txtDefeat_ = nullptr;

    MapArea* imgMap_ = nullptr;
    QLabel* imgObjective_ = nullptr;
    std::array<QLabel*, 3> refObjective_{};

    TabContainer* tabAction_ = nullptr;
    QButtonGroup* optFlavor_ = nullptr;
    LineBox* txtCaption_ = nullptr;
    LinesBox* txtText_ = nullptr;
    QPushButton* cmdSlot_ = nullptr;
    LineBox* txtCut_ = nullptr;
    LineBox* txtSound_ = nullptr;
    QButtonGroup* optColor_ = nullptr;
    LineBox* txtTimer_ = nullptr;
};

}  // namespace veltrin
