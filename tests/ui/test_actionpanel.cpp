// The action editor panel on the real window: what each kind of action makes available, and what
// every edit stores.
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QRegularExpression>
#include <functional>

#include "support/mainwindow.h"
#include "ui/pictures.h"
#include "ui/textboxes.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using ActionPanel = MainWindowTest;

QImage imageOf(const QLabel* label) { return label->pixmap().toImage(); }
QImage marker(int color) { return markerPicture(color).toImage(); }

}  // namespace

TEST_F(ActionPanel, EachKindMakesItsTabsTheMapAndTheMarkerAvailable)
{
    struct Kind {
        const char* option;
        std::uint8_t flavor;
        std::array<bool, 6> tabs;  // Flavor, Caption, Text, Face, Objective, Timer
        bool mapTakesMouse;
        bool markerVisible;
    };
    // From each kind to the next, so every kind is reached from another one.
    const Kind kinds[] = {
        {"optFlavor2", FlavorWait, {true, false, false, false, false, true}, false, false},
        {"optFlavor1", FlavorObjective, {true, true, true, false, true, false}, true, true},
        {"optFlavor0", FlavorDialogue, {true, false, true, true, false, false}, false, false},
        {"optFlavor1", FlavorObjective, {true, true, true, false, true, false}, true, true},
        {"optFlavor2", FlavorWait, {true, false, false, false, false, true}, false, false},
        {"optFlavor0", FlavorDialogue, {true, false, true, true, false, false}, false, false},
    };
    const QStringList captions{"Flavor", "Caption", "Text", "Face", "Objective", "Timer"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs()->tabText(i), captions[i]);

    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.option);
        choose(kind.option);
        EXPECT_EQ(doc().Actions[0].Flavor, kind.flavor);
        EXPECT_TRUE(find<QRadioButton>(kind.option)->isChecked());
        EXPECT_EQ(tabs()->currentIndex(), 0);
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(tabs()->isTabEnabled(t), kind.tabs[static_cast<std::size_t>(t)]) << "tab " << t;
        EXPECT_EQ(find<QWidget>("imgMap")->isEnabled(), kind.mapTakesMouse);
        EXPECT_EQ(find<QLabel>("imgObjective")->isVisible(), kind.markerVisible);
    }
}

TEST_F(ActionPanel, ChangingTheKindKeepsTheFieldsItDoesNotUse)
{
    choose("optFlavor1");
    openTab(1);
    QTest::keyClicks(line("txtCaption"), "Bridge");
    choose("optFlavor2");
    choose("optFlavor1");
    EXPECT_EQ(doc().Actions[0].Caption, "Bridge");
    EXPECT_EQ(line("txtCaption")->text(), "Bridge");
}

TEST_F(ActionPanel, EveryShowBringsTheFlavorTabToTheFront)
{
    click("cmdAdd");
    openTab(3);
    ASSERT_EQ(tabs()->currentIndex(), 3);
    selectEntry(1);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    openTab(2);
    click("cmdUpdate");
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

TEST_F(ActionPanel, AnUnknownKindLeavesThePanelAsItWas)
{
    choose("optFlavor1");
    doc().Actions[0].Flavor = 9;
    window.ListActions();
    EXPECT_EQ(doc().Actions[0].Flavor, 9);
    EXPECT_TRUE(find<QRadioButton>("optFlavor1")->isChecked());
    EXPECT_TRUE(tabs()->isTabEnabled(4));
    EXPECT_TRUE(find<QLabel>("imgObjective")->isVisible());
}

TEST_F(ActionPanel, SlotButtonCyclesThroughTheThreeSlots)
{
    openTab(3);
    auto* slot = find<QPushButton>("cmdSlot");
    EXPECT_EQ(slot->text(), "Slot 0");
    for (int expected : {1, 2, 0, 1}) {
        QTest::mouseClick(slot, Qt::LeftButton);
        EXPECT_EQ(slot->text(), QString("Slot %1").arg(expected));
        EXPECT_EQ(doc().Actions[0].Slot, expected);
    }
}

TEST_F(ActionPanel, SlotAboveTwoShowsItsValueAndCountsOnToZeroAfter255)
{
    doc().Actions[0].Slot = 254;
    window.ListActions();
    openTab(3);
    auto* slot = find<QPushButton>("cmdSlot");
    EXPECT_EQ(slot->text(), "Slot 254");
    for (int expected : {255, 0, 1}) {
        QTest::mouseClick(slot, Qt::LeftButton);
        EXPECT_EQ(slot->text(), QString("Slot %1").arg(expected));
        EXPECT_EQ(doc().Actions[0].Slot, expected);
    }
}

TEST_F(ActionPanel, TheMarkerShowsTheColourOfTheShownActionChosenWhileItWasHidden)
{
    // The start shows a dialogue line, whose marker is hidden: no picture is drawn for it.
    auto* objective = find<QLabel>("imgObjective");
    EXPECT_FALSE(objective->isVisible());
    EXPECT_TRUE(objective->pixmap().isNull());

    doc().Actions[0].Color = ColorRed;  // a dialogue line, as a project file may bring it
    window.ListActions();
    EXPECT_FALSE(objective->isVisible());
    EXPECT_TRUE(find<QRadioButton>("optColor2")->isChecked());

    choose("optFlavor1");
    EXPECT_TRUE(objective->isVisible());
    EXPECT_EQ(imageOf(objective), marker(ColorRed));

    openTab(4);
    choose("optColor1");
    EXPECT_EQ(doc().Actions[0].Color, ColorYellow);
    EXPECT_EQ(imageOf(objective), marker(ColorYellow));

    // A colour taken back while the marker is hidden is the one it shows when it is shown again.
    choose("optFlavor0");
    doc().Actions[0].Color = ColorGreen;
    window.ListActions();
    choose("optFlavor1");
    EXPECT_EQ(imageOf(objective), marker(ColorGreen));
}

TEST_F(ActionPanel, ActionTextBoxesStoreTheirWholeText)
{
    choose("optFlavor1");
    openTab(1);
    QTest::keyClicks(line("txtCaption"), "Depot");
    EXPECT_EQ(doc().Actions[0].Caption, "Depot");
    choose("optFlavor0");
    openTab(3);
    QTest::keyClicks(line("txtCut"), "KANE_2.CUT");
    QTest::keyClicks(line("txtSound"), "kane2.wav");
    EXPECT_EQ(doc().Actions[0].Cut, "KANE_2.CUT");
    EXPECT_EQ(doc().Actions[0].Sound, "kane2.wav");
    // Stored as typed: nothing is trimmed.
    QTest::keyClicks(line("txtSound"), "  ");
    EXPECT_EQ(doc().Actions[0].Sound, "kane2.wav  ");
}

TEST_F(ActionPanel, ALineBreakInTheTextIsStoredAsCrLf)
{
    openTab(2);
    QPlainTextEdit* text = lines("txtText");
    text->setFocus();
    QTest::keyClicks(text, "Move");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "out");
    EXPECT_EQ(doc().Actions[0].Text, "Move\r\nout");
}

TEST_F(ActionPanel, TextsAreWindows1252InTheDocument)
{
    openTab(2);
    typeText(lines("txtText"), QString::fromUtf8("Café – 5€ ✓"));
    EXPECT_EQ(doc().Actions[0].Text, "Caf\xe9 \x96 5\x80 ?");
}

TEST_F(ActionPanel, ShowingAnActionKeepsEveryByteOfItsTexts)
{
    // A lone LF or CR, a no-break space and an unassigned byte, as a project file may hold them.
    BriefingAction& a = doc().Actions[0];
    a.Caption = "x\ny";
    a.Text = "one\rtwo\nthree\r\nfour\xa0\x81";
    a.Cut = "\x9d";
    doc().DescriptionText = "a\rb\xa0";
    doc().TerrainText = "\x8f\n";
    const BriefingAction before = a;
    window.ListActions();
    click("cmdUpdate");
    EXPECT_EQ(doc().Actions[0], before);
    EXPECT_EQ(doc().DescriptionText, "a\rb\xa0");
    EXPECT_EQ(doc().TerrainText, "\x8f\n");
}

// A one-line box shows a text longer than a line's worth cut at its start (up to its first line
// break), read-only, and keeps the whole text in the document through shows, typing and saves.
TEST_F(ActionPanel, OneLineBoxesShowALongTextCutAndLeaveItWhole)
{
    const std::string full(LineBox::LineLength, 'a');
    struct Case {
        const char* name;
        std::string text;
        qsizetype shown;  // characters the box shows
        bool cut;
    };
    const Case cases[] = {
        {"a line's worth", full, LineBox::LineLength, false},
        {"one more", full + "b", LineBox::LineLength, true},
        {"a line break early", "ab\r\ncd" + full, 2, true},
        {"a line break late", full + "\r\nb", LineBox::LineLength, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().NewBriefing();
        doc().Actions[0].Flavor = FlavorObjective;
        doc().Actions[0].Caption = c.text;
        doc().Actions[0].Cut = c.text;
        doc().TerrainText = c.text;
        const BriefingDocument before = doc();
        window.ListActions();
        for (const char* name : {"txtCaption", "txtCut", "txtTerrain"}) {
            QLineEdit* box = line(name);
            EXPECT_EQ(box->text(), fromCp1252(c.text.substr(0, static_cast<std::size_t>(c.shown))))
                << name;
            EXPECT_EQ(box->isReadOnly(), c.cut) << name;
        }
        if (c.cut) {
            // The tooltip, asked for, tells the whole text's length and holds more than the box.
            QLineEdit* box = line("txtTerrain");
            QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(box, &ask);
            EXPECT_TRUE(QToolTip::text().contains(QString::number(c.text.size())));
            EXPECT_GT(QToolTip::text().count(QChar('a')), LineBox::LineLength);
            QToolTip::hideText();
        }
        openTab(1);
        QTest::keyClick(line("txtCaption"), Qt::Key_End);
        typeText(line("txtCaption"), "z");
        if (c.cut) {
            EXPECT_TRUE(doc() == before);
        } else {
            EXPECT_EQ(doc().Actions[0].Caption, c.text + "z");
        }
    }
    // A short text makes the box editable again.
    doc().NewBriefing();
    doc().Actions[0].Flavor = FlavorObjective;
    window.ListActions();
    openTab(1);
    EXPECT_FALSE(line("txtCaption")->isReadOnly());
    typeText(line("txtCaption"), "Bridge");
    EXPECT_EQ(doc().Actions[0].Caption, "Bridge");
}

// The boxes know what they last showed by its length and a hash of its bytes: a text changed
// into another of the same length behind their backs (as a command changes the document) is shown
// anew, in the cut box's tooltip too, and a key then stores into the new text.
TEST_F(ActionPanel, ATextChangedIntoAnotherOfTheSameLengthIsShownAnew)
{
    const std::string longText = std::string(LineBox::LineLength, 'a') + "b";
    doc().Actions[0].Text = "one\r\ntwo";
    doc().TerrainText = longText;
    window.ListActions();
    std::string changed = longText;
    changed.replace(0, 3, "xyz");
    doc().Actions[0].Text = "one\r\nTWO";
    doc().TerrainText = changed;
    window.ListActions();
    EXPECT_EQ(line("txtTerrain")->text(), fromCp1252(changed.substr(0, LineBox::LineLength)));
    QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), line("txtTerrain")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(line("txtTerrain"), &ask);
    EXPECT_TRUE(QToolTip::text().contains("xyz"));
    QToolTip::hideText();

    openTab(2);
    QPlainTextEdit* box = lines("txtText");
    EXPECT_EQ(box->toPlainText(), "one\nTWO");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    typeText(box, "!");
    EXPECT_EQ(doc().Actions[0].Text, "one\r\nTWO!");
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().Actions[0].Text, "one\r\nTWO");
}

// A key in a multi-line box stores what it changed at its place among the bytes: a lone CR or LF
// elsewhere in the text stays as it was, a CR LF is one character of the box, and Undo gives back
// the text before the key.
TEST_F(ActionPanel, AnEditStoresWhatItChangedAtItsPlace)
{
    struct Case {
        const char* name;
        std::string before;
        int cursor;  // the box's character place
        std::function<void(QPlainTextEdit*)> keys;
        std::string after;
        int steps = 1;  // the edits' steps of the history
    };
    const auto type = [](const char* text) {
        return [text](QPlainTextEdit* box) { typeText(box, QString::fromUtf8(text)); };
    };
    const auto press = [](Qt::Key key, int times = 1) {
        return [key, times](QPlainTextEdit* box) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(box, key);
        };
    };
    const std::string mixed = "one\rtwo\r\nthree\nfour\xa0\x81";
    const Case cases[] = {
        {"a letter after a lone CR", mixed, 4, type("X"), "one\rXtwo\r\nthree\nfour\xa0\x81"},
        {"a letter after a CR LF", mixed, 8, type("X"), "one\rtwo\r\nXthree\nfour\xa0\x81"},
        {"Enter", mixed, 7, press(Qt::Key_Return), "one\rtwo\r\n\r\nthree\nfour\xa0\x81"},
        {"Backspace over a CR LF", mixed, 8, press(Qt::Key_Backspace), "one\rtwothree\nfour\xa0\x81"},
        {"Delete over a lone LF", mixed, 13, press(Qt::Key_Delete), "one\rtwo\r\nthreefour\xa0\x81"},
        {"at the end", mixed, 20, type("!"), "one\rtwo\r\nthree\nfour\xa0\x81!"},
        {"into an empty text", "", 0, type("a"), "a"},
        {"a quote opens after a line break", "ab\r\ncd", 3, type("\"x\""),
         "ab\r\n\x93x\x94" "cd"},
        {"outside the code page", "ab\r\ncd", 3, type("\xe4\xb8\xad"), "ab\r\n?cd"},
        {"outside the basic plane pasted, then a letter", "a\rb\r\ncd", 5,
         [](QPlainTextEdit* box) {
             box->insertPlainText(QString::fromUtf8("\xf0\x9f\x98\x80"));
             typeText(box, "x");
         },
         // A character outside the code page becomes '?' in the box, and that store takes the
         // box's whole text, whose line breaks are all CR LF.
         "a\r\nb\r\nc?xd", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().NewBriefing();
        doc().Actions[0].Text = c.before;
        window.ListActions();
        openTab(2);
        QPlainTextEdit* box = lines("txtText");
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(c.cursor);
        box->setTextCursor(cursor);
        c.keys(box);
        EXPECT_EQ(doc().Actions[0].Text, c.after);
        for (int i = 0; i < c.steps; ++i)
            find<QAction>("mnuUndo")->trigger();
        EXPECT_EQ(doc().Actions[0].Text, c.before);
    }
}

TEST_F(ActionPanel, StraightDoubleQuotesBecomeTypographicInTheBox)
{
    choose("optFlavor1");
    openTab(1);
    QLineEdit* caption = line("txtCaption");
    QTest::keyClicks(caption, "Take \"Hill 4\" now");
    EXPECT_EQ(caption->text(), QString::fromUtf8("Take “Hill 4” now"));
    EXPECT_EQ(caption->cursorPosition(), caption->text().size());
    EXPECT_EQ(doc().Actions[0].Caption, "Take \x93Hill 4\x94 now");

    // Pasted into the middle of a multi-line text: the cursor stays behind the pasted text.
    openTab(2);
    QPlainTextEdit* text = lines("txtText");
    QTest::keyClicks(text, "ab");
    QTest::keyClick(text, Qt::Key_Left);
    QApplication::clipboard()->setText("\"x\"");
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("a”x”b"));
    EXPECT_EQ(text->textCursor().position(), 4);
    EXPECT_EQ(doc().Actions[0].Text, "a\x94x\x94" "b");
}

// Where a straight quote opens and where it closes: after the start, a blank, a tab, a line break
// or an opening bracket it opens; after anything else it closes, a character that Windows-1252
// cannot hold (stored as '?', two places in the box when outside the basic plane) included.
struct QuoteCase {
    const char* pasted;  // UTF-8
    const char* stored;
    bool multiLineOnly;  // holds a line break
};

void PrintTo(const QuoteCase& c, std::ostream* out) { *out << "pasted " << c.pasted; }

class QuoteRule : public MainWindowTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuoteRule, PastedQuotesOpenOrCloseByTheCharacterBefore)
{
    const QuoteCase& c = GetParam();
    choose("optFlavor1");
    const QString pasted = QString::fromUtf8(c.pasted);
    const auto paste = [&](QWidget* box) {
        box->setFocus();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    if (!c.multiLineOnly) {
        openTab(1);
        paste(line("txtCaption"));
        EXPECT_EQ(doc().Actions[0].Caption, c.stored);
        EXPECT_EQ(line("txtCaption")->cursorPosition(), line("txtCaption")->text().size());
    }
    openTab(2);
    paste(lines("txtText"));
    std::string stored = c.stored;
    for (std::size_t at = stored.find('\n'); at != std::string::npos; at = stored.find('\n', at + 2))
        stored.insert(at, 1, '\r');
    EXPECT_EQ(doc().Actions[0].Text, stored);
    EXPECT_EQ(lines("txtText")->textCursor().position(), lines("txtText")->toPlainText().size());
}

INSTANTIATE_TEST_SUITE_P(
    Places, QuoteRule,
    ::testing::Values(QuoteCase{"\"a\"", "\x93" "a\x94", false},
                      QuoteCase{"\"\"", "\x93\x94", false},
                      QuoteCase{"a \"b\"", "a \x93" "b\x94", false},
                      QuoteCase{"a\t\"b", "a\t\x93" "b", false},
                      QuoteCase{"(\"a\") [\"b\"] {\"c\"}",
                                "(\x93" "a\x94) [\x93" "b\x94] {\x93" "c\x94}", false},
                      QuoteCase{"\xc3\xa9\"", "\xe9\x94", false},        // é
                      QuoteCase{"\xce\xa9\"", "?\x94", false},            // Ω
                      QuoteCase{"\xf0\x9f\x98\x80\"", "?\x94", false},  // outside the basic plane
                      QuoteCase{"a\n\"b\"\n\n\"", "a\n\x93" "b\x94\n\n\x93", true}));

// Every text box shows what it stores, at once: a character that Windows-1252 cannot hold turns
// into '?' in the box as it is typed or pasted between two others, the cursor staying behind it,
// and the box shows the same after Update.
struct StoredFormCase {
    const char* entered;  // UTF-8
    const char* shown;    // UTF-8
    const char* stored;
};

void PrintTo(const StoredFormCase& c, std::ostream* out) { *out << c.entered; }

class StoredForm : public MainWindowTest, public ::testing::WithParamInterface<StoredFormCase> {
protected:
    struct Box {
        const char* name;
        bool lines;
        int flavor;    // the kind that makes its tab available; -1 for a mission text
        int tab;       // of the action editor, or of the mission texts
        std::string& (*field)(BriefingDocument&);
    };

    void bringForward(const Box& b)
    {
        if (b.flavor < 0) {
            QTabBar* bar = find<QTabWidget>("tabExtra")->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(b.tab).center());
            return;
        }
        choose(QString("optFlavor%1").arg(b.flavor));
        openTab(b.tab);
    }
    QString textOf(const Box& b)
    {
        return b.lines ? lines(b.name)->toPlainText() : line(b.name)->text();
    }
    int cursorOf(const Box& b)
    {
        return b.lines ? lines(b.name)->textCursor().position() : line(b.name)->cursorPosition();
    }
};

TEST_P(StoredForm, EveryTextBoxShowsWhatItStores)
{
    const StoredFormCase& c = GetParam();
    const Box boxes[] = {
        {"txtCaption", false, 1, 1, [](BriefingDocument& d) -> std::string& { return d.current().Caption; }},
        {"txtText", true, 1, 2, [](BriefingDocument& d) -> std::string& { return d.current().Text; }},
        {"txtCut", false, 0, 3, [](BriefingDocument& d) -> std::string& { return d.current().Cut; }},
        {"txtSound", false, 0, 3, [](BriefingDocument& d) -> std::string& { return d.current().Sound; }},
        {"txtTerrain", false, -1, 0, [](BriefingDocument& d) -> std::string& { return d.TerrainText; }},
        {"txtDescription", true, -1, 0,
         [](BriefingDocument& d) -> std::string& { return d.DescriptionText; }},
        {"txtVictory", true, -1, 1, [](BriefingDocument& d) -> std::string& { return d.VictoryText; }},
        {"txtDefeat", true, -1, 2, [](BriefingDocument& d) -> std::string& { return d.DefeatText; }},
    };
    const QString entered = QString::fromUtf8(c.entered);
    const QString shown = "a" + QString::fromUtf8(c.shown) + "b";
    const std::string stored = std::string("a") + c.stored + "b";
    for (const Box& b : boxes) {
        for (const bool pasted : {false, true}) {
            SCOPED_TRACE(std::string(b.name) + (pasted ? ", pasted" : ", typed"));
            bringForward(b);
            QWidget* box = find<QWidget>(b.name);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, "ab");
            QTest::keyClick(box, Qt::Key_Left);
            if (pasted) {
                QApplication::clipboard()->setText(entered);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                // One key press, as a keyboard or an input method gives a character.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, entered, Qt::NoModifier);
            }
            EXPECT_EQ(textOf(b), shown);
            EXPECT_EQ(cursorOf(b), shown.size() - 1);
            EXPECT_EQ(b.field(doc()), stored);
            click("cmdUpdate");
            EXPECT_EQ(textOf(b), shown);
            EXPECT_EQ(b.field(doc()), stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, StoredForm,
    ::testing::Values(StoredFormCase{"\xce\xa9", "?", "?"},                 // Ω
                      StoredFormCase{"\xc5\x82", "?", "?"},                 // ł
                      StoredFormCase{"\xc3\xa9", "\xc3\xa9", "\xe9"},      // é
                      StoredFormCase{"\xe2\x82\xac", "\xe2\x82\xac", "\x80"},  // €
                      StoredFormCase{"\xf0\x9f\x98\x80", "?", "?"},         // outside the basic plane
                      StoredFormCase{"\xce\xa9\"\xce\xa9", "?\xe2\x80\x9d?", "?\x94?"}));  // Ω"Ω

// The Face tab's file boxes show a placeholder while empty, and every control of the panel (the
// map above it included) has a tip.
TEST_F(ActionPanel, FileBoxesShowPlaceholdersAndEveryControlHasATip)
{
    EXPECT_EQ(line("txtCut")->placeholderText(), "Face file, e.g. PARKER_1.CUT");
    EXPECT_EQ(line("txtSound")->placeholderText(), "Sound file, e.g. line01.wav");
    QList<QWidget*> controls = tabs()->findChildren<QWidget*>();
    controls << find<QWidget>("imgMap");
    int tipped = 0;
    for (QWidget* w : controls) {
        // The controls carry the names of their kind; the tab strip's own parts do not.
        static const QRegularExpression control("^(opt|txt|cmd|Label|img)");
        if (!control.match(w->objectName()).hasMatch())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->toolTip().isEmpty());
        ++tipped;
    }
    EXPECT_EQ(tipped, 14) << "the six option buttons, five boxes, the slot button, the label, the map";
}

// The timer box: what is entered, what the box then reads, what is stored.
struct TimerCase {
    const char* entered;
    bool pasted;  // pasted at once rather than typed key by key
    const char* reads;
    std::int16_t stored;
};

void PrintTo(const TimerCase& c, std::ostream* out)
{
    *out << (c.pasted ? "pasted \"" : "typed \"") << c.entered << '"';
}

class TimerBox : public MainWindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerBox, CorrectsAndStores)
{
    const TimerCase& c = GetParam();
    choose("optFlavor2");
    openTab(5);
    QLineEdit* timer = line("txtTimer");
    typeOver(timer, "7");
    ASSERT_EQ(doc().Actions[0].Timer, 7);
    if (c.pasted) {
        QApplication::clipboard()->setText(c.entered);
        QTest::keyClick(timer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(timer, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeOver(timer, c.entered);
    }
    EXPECT_EQ(timer->text(), c.reads);
    EXPECT_EQ(doc().Actions[0].Timer, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TimerBox,
    ::testing::Values(TimerCase{"30", false, "30", 30},
                      TimerCase{"-", false, "0", 0},
                      TimerCase{"-3", true, "0", 0},
                      TimerCase{"-5", false, "05", 5},  // the minus is corrected before the 5 comes
                      TimerCase{"40000", false, "32000", 32000},
                      TimerCase{"32000.4", false, "32000", 32000},
                      TimerCase{"12.5", false, "12.5", 12},
                      TimerCase{"13.5", false, "13.5", 14},
                      TimerCase{"05", false, "05", 5},
                      TimerCase{"", false, "0", 0},
                      TimerCase{"abc", false, "0", 0},
                      TimerCase{"1e3", true, "1e3", 1000},
                      TimerCase{" 8 ", true, " 8 ", 8}));

TEST_F(ActionPanel, TimerOutsideTheRangeIsHeldToItWhenShown)
{
    doc().LastAction = 1;
    doc().Actions[0] = waitAction(-5);
    doc().Actions[1] = waitAction(32767);
    window.ListActions();
    EXPECT_EQ(line("txtTimer")->text(), "0");
    EXPECT_EQ(doc().Actions[0].Timer, 0);
    EXPECT_EQ(doc().Actions[1].Timer, 32767);  // not shown yet
    selectEntry(1);
    EXPECT_EQ(line("txtTimer")->text(), "32000");
    EXPECT_EQ(doc().Actions[1].Timer, 32000);
}

TEST_F(ActionPanel, TypingIntoTheTimerChangesOnlyTheSelectedAction)
{
    choose("optFlavor2");
    click("cmdAdd");
    selectEntry(1);
    choose("optFlavor2");
    openTab(5);
    typeOver(line("txtTimer"), "45");
    EXPECT_EQ(doc().Actions[1].Timer, 45);
    EXPECT_EQ(doc().Actions[0].Timer, 0);
    click("cmdUpdate");
    EXPECT_EQ(entries(), (QStringList{"Wait (0 seconds)", "Wait (45 seconds)"}));
}
