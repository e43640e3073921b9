// Tool: draws the editor as a user sees it, for the README's pictures. It opens the project and
// imports the map through File > Open and File > Import Map, then plays one scene with the
// window's own menus, keys and mouse, and writes what is on the screen. Run by
// tools/make-screenshot.sh in an X server of its own, on a copy of the sample folder.
// Usage: veltrin-window-shot SCENE FOLDER PROJECT MAP OUTPUT.png
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "ui/frmmain.h"
#include "ui/frmpreview.h"
#include "ui/qtplatform.h"

namespace {

using veltrin::frmMain;

// The window's own boxes and pointer, centred over the main window as the program's are, with the
// given folder as the program folder.
class FolderPlatform : public veltrin::Platform {
public:
    explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
    // The window is built after its platform: its boxes are centred over it from then on.
    void centreOver(QWidget* window) { boxes_.emplace(window); }

    veltrin::Answer messageBox(const std::string& text, const std::optional<std::string>& title,
                               veltrin::Buttons buttons) override
    {
        return boxes_->messageBox(text, title, buttons);
    }
    std::string inputBox(const std::string& prompt, const std::string& title) override
    {
        return boxes_->inputBox(prompt, title);
    }
    void setBusy(bool busy) override { boxes_->setBusy(busy); }
    std::string programFolder() const override { return folder_; }

private:
    std::string folder_;
    std::optional<veltrin::QtPlatform> boxes_{std::in_place};
};

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// The shown top-level window of that name; the event loop may still be bringing it up.
QWidget* window(const QString& name)
{
    for (int tries = 0; tries < 100; ++tries) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible() && QTest::qWaitForWindowExposed(w))
                return w;
        QTest::qWait(20);
    }
    fail("no window " + name.toStdString());
}

// Keys go to the active window, which without a window manager is the program's to choose.
void activate(QWidget* w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        fail("the window " + w->objectName().toStdString() + " did not become active");
}

template <typename Control>
Control* control(QWidget* in, const char* name)
{
    auto* found = in->findChild<Control*>(name);
    if (!found)
        fail(std::string("no control ") + name);
    return found;
}

QAction* called(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* a : actions)
        if (a->text().remove('&') == QString(caption).remove('&'))
            return a;
    fail("no menu item " + caption.toStdString());
}

// Opens a menu of the menu bar with a click, as the user does, and returns its popup.
QMenu* openMenu(frmMain& main, const QString& menu)
{
    QMenuBar* bar = main.menuBar();
    QAction* top = called(bar->actions(), menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    if (!QTest::qWaitForWindowExposed(top->menu()))
        fail("the menu " + menu.toStdString() + " did not open");
    return top->menu();
}

void chooseMenu(frmMain& main, const QString& menu, const QString& item)
{
    QMenu* popup = openMenu(main, menu);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(called(popup->actions(), item)).center());
}

void clickEntry(QListWidget* list, const QString& entry)
{
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchStartsWith);
    if (found.isEmpty())
        fail("no entry " + entry.toStdString());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// A File command through the chooser: the menu item, the file clicked in its list, OK.
void useChooser(frmMain& main, const QString& command, const QString& file)
{
    chooseMenu(main, "&File", command);
    QWidget* chooser = window("frmFile");
    clickEntry(control<QListWidget>(chooser, "filFile"), file);
    QTest::mouseClick(control<QPushButton>(chooser, "cmdOK"), Qt::LeftButton);
    activate(&main);
}

// The windows drawn where they stand on the screen, in the order given, one picture around them
// all. Each is grabbed itself, since a capture of the screen shows popups black in an X server
// without a window manager; a thin line stands for the frame that such a server does not draw.
QImage together(const QList<QWidget*>& windows)
{
    QRect area;
    for (QWidget* w : windows)
        area |= w->geometry().adjusted(-1, -1, 1, 1);
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(QColor(0x6b, 0x73, 0x7c));  // a plain desktop between them
    QPainter painter(&picture);
    for (QWidget* w : windows) {
        const QRect at = w->geometry().translated(-area.topLeft());
        painter.setPen(QColor(0x30, 0x34, 0x38));
        painter.drawRect(at.adjusted(-1, -1, 0, 0));
        painter.drawPixmap(at.topLeft(), w->grab());
    }
    return picture;
}

// What a scene leaves on the screen once the main window shows the sample on its map.
using Scene = std::function<QImage(frmMain&)>;

QImage mainWindow(frmMain& main)
{
    // The first objective selected, so that its marker shows on the map.
    clickEntry(control<QListWidget>(&main, "lstActions"), "Objective");
    return together({&main});
}

QImage checkBeside(frmMain& main)
{
    // A copy of the sample with one fault of each severity: a line break in a dialogue's text,
    // a blank after a cut name, an empty defeat text.
    veltrin::BriefingDocument& d = main.document();
    d.Actions[0].Text = "Captain, the enemy has pulled back across the Greywater.\r\nWe move at first light.";
    d.Actions[4].Cut = "FROST_1.CUT ";
    d.DefeatText.clear();
    main.ListActions();
    QTest::keyClick(&main, Qt::Key_F7);
    QWidget* check = window("frmCheck");
    auto* findings = control<QTreeWidget>(check, "lstFindings");
    const QList<QTreeWidgetItem*> warning = findings->findItems("5: Dialogue (FROST", Qt::MatchStartsWith, 0);
    if (warning.isEmpty())
        fail("no finding on the cut name");
    // A user's double-click: a click, then the second press and its release.
    const QPoint at = findings->visualItemRect(warning.front()).center();
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(findings->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(100);
    return together({&main, check});
}

// The preview of the briefing, stepped on with Right until it has played a step for which
// `reached` holds (Right moves on a moment, which may hold several steps).
Scene previewUntil(std::function<bool(const veltrin::PreviewStep&)> reached)
{
    return [reached](frmMain& main) {
        QTest::keyClick(&main, Qt::Key_F5);
        auto* preview = static_cast<veltrin::frmPreview*>(window("frmPreview"));
        activate(preview);
        const auto& steps = preview->preview().steps;
        for (std::size_t pressed = 0; pressed < steps.size(); ++pressed) {
            const auto played = steps.begin() + (preview->currentStep() + 1);
            if (std::find_if(steps.begin(), played, reached) != played)
                return together({preview});
            QTest::keyClick(preview, Qt::Key_Right);
        }
        fail("the preview never reached the step");
    };
}

// The preview open while the second line (THOMAS_1's) is deleted in the main window: its timeline
// is the briefing as it is now, and Right goes on from the first line to the objective after it.
QImage previewAfterDelete(frmMain& main)
{
    QTest::keyClick(&main, Qt::Key_F5);
    auto* preview = static_cast<veltrin::frmPreview*>(window("frmPreview"));
    activate(&main);
    clickEntry(control<QListWidget>(&main, "lstActions"), "Dialogue (THOMAS");
    QTest::mouseClick(control<QPushButton>(&main, "cmdDelete"), Qt::LeftButton);
    for (const veltrin::PreviewStep& s : preview->preview().steps)
        if (s.source.find("THOMAS") != std::string::npos)
            fail("the preview still shows the deleted line");
    activate(preview);
    QTest::keyClick(preview, Qt::Key_Right);
    QTest::qWait(100);
    return together({preview});
}

// Briefing > Language > the German translation: the menu's item for it, as the menu lists it when
// it opens.
void chooseGerman(frmMain& main)
{
    auto* languages = main.findChild<QMenu*>("mnuLanguage");
    if (!languages)
        fail("no Language menu");
    emit languages->aboutToShow();
    called(languages->actions(), "Deutsch (Sample.de.po)")->trigger();
}

// The preview playing the German translation, at the same dialogue line as preview-dialogue.
QImage previewInGerman(frmMain& main)
{
    chooseGerman(main);
    return previewUntil([](const veltrin::PreviewStep& s) {
        return s.kind == veltrin::StepKind::Text && s.action == 4;
    })(main);
}

QImage undoAfterDelete(frmMain& main)
{
    clickEntry(control<QListWidget>(&main, "lstActions"), "Wait");
    QTest::mouseClick(control<QPushButton>(&main, "cmdDelete"), Qt::LeftButton);
    QMenu* edit = openMenu(main, "&Edit");
    return together({&main, edit});
}

QImage unsavedQuestion(frmMain& main)
{
    clickEntry(control<QListWidget>(&main, "lstActions"), "Wait");
    QTest::mouseClick(control<QPushButton>(&main, "cmdDelete"), Qt::LeftButton);
    // The question is modal: it is drawn and answered from the event loop it runs.
    QImage picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !picture.isNull())
            return;
        QTest::qWait(100);
        picture = together({&main, box});
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text().remove('&') == "Cancel")
                QTest::mouseClick(b, Qt::LeftButton);
    });
    poll.start(20);
    chooseMenu(main, "&File", "New");
    if (picture.isNull())
        fail("File > New asked nothing");
    return picture;
}

// A dialogue with two typos, underlined once the spelling has rested, and the context menu of the
// first with its suggestions.
QImage spellingMenu(frmMain& main)
{
    veltrin::BriefingDocument& d = main.document();
    d.Actions[0].Text = "Captain, the enemy has pulled back acrss the Greywater. We move at frist light.";
    main.ListActions();
    clickEntry(control<QListWidget>(&main, "lstActions"), "Dialogue (PARKER");
    auto* tabs = control<QTabWidget>(&main, "tabAction");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    auto* box = control<QPlainTextEdit>(&main, "txtText");
    QTest::qWait(800);
    QTextCursor word(box->document());
    word.setPosition(static_cast<int>(box->toPlainText().indexOf("acrss")) + 2);
    const QPoint at = box->cursorRect(word).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !QTest::qWaitForWindowExposed(menu))
        fail("no context menu");
    // As if clicked at the foot of the word: the line with both typos stays in sight.
    menu->move(menu->x(), box->viewport()->mapToGlobal(box->cursorRect(word).bottomLeft()).y() + 4);
    QTest::qWait(100);
    return together({&main, menu});
}

// Replace All from the find bar, "Greywater" by "Ashwater" in every text, and the Edit menu that
// offers to undo it as one step.
QImage replaceAll(frmMain& main)
{
    QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);
    QWidget* bar = control<QWidget>(&main, "findBar");
    QTest::keyClicks(control<QLineEdit>(bar, "txtFind"), "Greywater");
    QTest::keyClicks(control<QLineEdit>(bar, "txtReplace"), "Ashwater");
    QTest::mouseClick(control<QPushButton>(bar, "cmdReplaceAll"), Qt::LeftButton);
    QMenu* edit = openMenu(main, "&Edit");
    return together({&main, edit});
}

// File > Open Recent after the sample was opened and saved under another name: the projects with
// their keys, the one saved last first.
QImage openRecent(frmMain& main)
{
    chooseMenu(main, "&File", "Save");
    QWidget* chooser = window("frmFile");
    QTest::keyClicks(control<QLineEdit>(chooser, "txtFile"), "Crossing.brf");
    QTest::mouseClick(control<QPushButton>(chooser, "cmdOK"), Qt::LeftButton);
    activate(&main);
    QMenu* file = openMenu(main, "&File");
    QAction* recent = called(file->actions(), "Open Recent");
    const QPoint at = file->actionGeometry(recent).center();
    // The pointer comes to the item, which opens its submenu.
    QTest::mouseMove(file->windowHandle(), at + QPoint(1, 0));
    QTest::mouseMove(file->windowHandle(), at);
    QTest::mouseClick(file, Qt::LeftButton, {}, at);
    if (!QTest::qWaitForWindowExposed(recent->menu()))
        fail("Open Recent did not open");
    QTest::qWait(100);
    return together({&main, file, recent->menu()});
}

// Make Scratch Voices on the sample without its recordings, drawn while it speaks the second line:
// the mission asked as Compile asks it, then the progress with its Cancel.
QImage scratchVoicesProgress(frmMain& main)
{
    QImage picture;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (auto* prompt = qobject_cast<QInputDialog*>(box)) {
            prompt->setTextValue("Sample");
            prompt->accept();
        } else if (auto* progress = qobject_cast<QProgressDialog*>(box)) {
            if (picture.isNull() && progress->value() >= 1) {
                picture = together({&main, progress});
                progress->cancel();
            }
        } else {
            // The question "Single Player?", then what was done.
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text().remove('&') == "Yes" || b->text().remove('&') == "OK")
                    QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    poll.start(20);
    chooseMenu(main, "&Briefing", "Make Scratch Voices");
    if (picture.isNull())
        fail("Make Scratch Voices showed no progress");
    return picture;
}

const std::map<std::string, Scene> Scenes = {
    {"spelling", spellingMenu},
    {"replace-all", replaceAll},
    {"window", mainWindow},
    {"check", checkBeside},
    {"preview-dialogue",
     previewUntil([](const veltrin::PreviewStep& s) { return s.kind == veltrin::StepKind::Text && s.action == 4; })},
    {"preview-objective",
     previewUntil([](const veltrin::PreviewStep& s) { return s.kind == veltrin::StepKind::ShowObjective && s.number == 2; })},
    {"preview-german", previewInGerman},
    {"preview-after-delete", previewAfterDelete},
    {"edit-undo", undoAfterDelete},
    {"unsaved", unsavedQuestion},
    {"open-recent", openRecent},
    {"scratch-voices", scratchVoicesProgress},
};

}  // namespace

int main(int argc, char* argv[])
{
    const auto scene = argc == 6 ? Scenes.find(argv[1]) : Scenes.end();
    if (scene == Scenes.end()) {
        std::fprintf(stderr, "usage: veltrin-window-shot SCENE FOLDER PROJECT MAP OUTPUT.png\nscenes:");
        for (const auto& [name, play] : Scenes)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    QApplication app(argc, argv);
    FolderPlatform platform(argv[2]);
    frmMain main(&platform);
    platform.centreOver(&main);
    try {
        main.show();
        activate(&main);
        useChooser(main, "Open", argv[3]);
        useChooser(main, "Import Map", argv[4]);
        QImage picture = scene->second(main);
        if (!picture.save(QString::fromLocal8Bit(argv[5])))
            fail(std::string("cannot write ") + argv[5]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltrin-window-shot %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
