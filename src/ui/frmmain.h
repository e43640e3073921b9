// The main window: the action list, the mission texts, the map and the action editor.
#pragma once

#include <QMainWindow>

#include "document/briefingdocument.h"
#include "ui/qtplatform.h"

namespace veltrin {

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // The client area of the window, in pixels.
    static constexpr int ClientWidth = 586;
    static constexpr int ClientHeight = 454;

    explicit frmMain(QWidget* parent = nullptr);

    BriefingDocument& document() { return document_; }

private:
    BriefingDocument document_;
    QtPlatform platform_{this};
};

}  // namespace veltrin
