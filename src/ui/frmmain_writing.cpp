// The main window's writing aids: spelling in its text boxes with the suggestions of their context
// menu, and find and replace over every text of the briefing from the bar at the window's foot.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>
#include <QListWidget>
#include <QUndoStack>
#include <algorithm>


#include "platform/cp1252.h"
#include "projectfile/typographicquotes.h"
#include "ui/briefingsession.h"
#include "ui/codepage.h"
#include "ui/findbar.h"
#include "ui/frmcheck.h"
#include "ui/frmmain.h"
#include "ui/tabcontainer.h"
#include "ui/undocommands.h"
#include "ui/textboxes.h"
#ifdef VELTRIN_HAVE_SPELLING
#include "ui/boxspelling.h"
#endif

namespace veltrin {

namespace {

// The language the source texts are spelt in.
constexpr const char* SourceLanguage = "en_US";

int widgetPlaceOf(const std::string& bytes, std::size_t at)
{
    return static_cast<int>(textForWidget(bytes.substr(0, std::min(at, bytes.size()))).size());
}

// 'Fort Ash', shortened where it is long, for a step's name.
QString quotedForStep(const QString& text)
{
    return "'" + (text.size() > 30 ? text.left(30) + QString::fromUtf8("\u2026") : text) + "'";
}

}  // namespace

void frmMain::setUpWritingAids()
{
#ifdef VELTRIN_HAVE_SPELLING
    spelling_ = new BoxSpelling(platform_.programFolder(), this);
    connect(spelling_, &BoxSpelling::status, this, &frmMain::showStatus);
    // The check window opened before the dictionary was there spells from when it is.
    connect(spelling_, &BoxSpelling::ready, this, [this] {
        if (check_)
            check_->setSpeller(sourceSpeller());
    });
    // Its findings of misspelt words follow a word taken as meant in a box's menu.
    connect(spelling_, &BoxSpelling::wordsChanged, this, [this] {
        if (check_)
            check_->documentChanged();
    });
    spelling_->setLanguage(SourceLanguage);
    // It watches each box that is spelt as the box is wired (wireBox).
    // The project's word list lies beside the file the briefing belongs to, which Open, Save and
    // New change; either comes with a change of the document or of its saved state.
    const auto followFile = [this] { spelling_->setProjectFile(projectPath()); };
    connect(this, &frmMain::documentChanged, spelling_, followFile);
    connect(session_, &BriefingSession::changed, spelling_, followFile);
#endif

    connect(this, &frmMain::documentChanged, this, [this] { matchesStale_ = true; });
}

const WordSpeller* frmMain::sourceSpeller() const
{
#ifdef VELTRIN_HAVE_SPELLING
    return spelling_->speller();
#else
    return nullptr;
#endif
}

const WordSpeller* frmMain::languageSpeller(const std::string& language) const
{
#ifdef VELTRIN_HAVE_SPELLING
    return spelling_->spellerOf(language);
#else
    (void)language;
    return nullptr;
#endif
}

void frmMain::showStatus(const QString& text)
{
    // The status line appears with its first message: a window with nothing to say keeps its size.
    statusBar()->showMessage(text);
}

void frmMain::addSpellingItems(QMenu* menu, QWidget* box, const QPoint& at)
{
#ifdef VELTRIN_HAVE_SPELLING
    spelling_->setProjectFile(projectPath());
    spelling_->addMenuItems(menu, box, at, [this](QWidget* target, BoxRange range, const QString& with) {
        takeSuggestion(target, range.from, range.to, with);
    });
#else
    (void)menu;
    (void)box;
    (void)at;
#endif
}

void frmMain::takeSuggestion(QWidget* box, int from, int to, const QString& with)
{
    // Through the box, as typing: its handling stores it, and its step is kept as one of its
    // own, which no typing before or after joins.
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    collecting_ = &steps;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setSelection(from, to - from);
        line->insert(with);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor c(lines->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        lines->setTextCursor(c);
        lines->textCursor().insertText(with);
    }
    collecting_ = nullptr;
    record(groupedStep("Correct Spelling", std::move(steps)));
}

// --- find and replace ---

void frmMain::mnuFind_Click() { openFindBar(false); }
void frmMain::mnuReplace_Click() { openFindBar(true); }

void frmMain::makeFindBar()
{
    // Made when first asked for: the window's start does not pay for it.
    findBar_ = new FindBar;
    tbFind_ = new QToolBar("Find", this);
    tbFind_->setObjectName("tbFind");
    tbFind_->setMovable(false);
    tbFind_->setFloatable(false);
    tbFind_->toggleViewAction()->setVisible(false);
    tbFind_->addWidget(findBar_);
    addToolBar(Qt::BottomToolBarArea, tbFind_);
    tbFind_->hide();
    connect(findBar_, &FindBar::searchChanged, this, &frmMain::findBar_Changed);
    connect(findBar_, &FindBar::findNext, this, &frmMain::mnuFindNext_Click);
    connect(findBar_, &FindBar::findPrevious, this, &frmMain::mnuFindPrevious_Click);
    connect(findBar_, &FindBar::replaceOne, this, &frmMain::findBar_Replace);
    connect(findBar_, &FindBar::replaceAll, this, &frmMain::findBar_ReplaceAll);
    connect(findBar_, &FindBar::closed, tbFind_, &QWidget::hide);
}

void frmMain::openFindBar(bool replacing)
{
    // The selected words of a box are what is looked for, as editors do.
    QString selected;
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = dynamic_cast<LineBox*>(focus))
        selected = line->selectedText();
    else if (auto* lines = dynamic_cast<LinesBox*>(focus))
        selected = lines->textCursor().selectedText();
    if (!findBar_)
        makeFindBar();
    tbFind_->show();
    findBar_->open(replacing);
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && isAncestorOf(focus))
        findBar_->setPattern(selected);
}

void frmMain::findBar_Changed()
{
    matchesStale_ = true;
    lastPlace_.reset();
    searchFrom(true);
}

void frmMain::mnuFindNext_Click() { searchFrom(true); }
void frmMain::mnuFindPrevious_Click() { searchFrom(false); }

void frmMain::refreshMatches()
{
    if (!matchesStale_)
        return;
    matchesStale_ = false;
    matches_.clear();
    const QString pattern = findBar_->pattern();
    // A pattern the document's code page cannot hold matches nothing.
    std::string bytes;
    for (const QChar c : pattern) {
        const auto byte = cp1252ByteOf(c.unicode());
        if (!byte || c.isSurrogate())
            return;
        bytes += *byte;
    }
    // A straight quote is looked for as the typographic one typing it in a box makes.
    bytes = withTypographicQuotes(textFromWidget(fromCp1252(bytes)));
    matches_ = findAll(document_, bytes, findBar_->options());
}

void frmMain::searchFrom(bool forward)
{
    if (!tbFind_ || !tbFind_->isVisible())
        openFindBar(false);
    refreshMatches();
    if (matches_.empty()) {
        findBar_->setCount(findBar_->pattern().isEmpty() ? QString() : QString("No matches"));
        return;
    }
    // Without a match shown yet, the search starts at the selected action.
    const SearchPlace from =
        lastPlace_ ? lastPlace_->first : searchPlaceOf(Field::of(document_.CurAction, ActionField::Caption), 0);
    const bool taken = lastPlace_ ? lastPlace_->second : false;
    std::size_t index = 0;
    if (forward) {
        index = 0;  // round to the first when none follows
        for (std::size_t i = 0; i < matches_.size(); ++i) {
            const SearchPlace p = searchPlaceOf(matches_[i].field, matches_[i].at);
            if (taken ? p > from : p >= from) {
                index = i;
                break;
            }
        }
    } else {
        index = matches_.size() - 1;
        for (std::size_t i = matches_.size(); i-- > 0;) {
            const SearchPlace p = searchPlaceOf(matches_[i].field, matches_[i].at);
            if (p < from) {
                index = i;
                break;
            }
        }
    }
    showMatch(index);
}

void frmMain::showMatch(std::size_t index)
{
    const TextMatch m = matches_[index];
    // The match's action selected as a click selects it, the tab of its box in front.
    if (!m.field.isMissionText())
        lstActions_->setCurrentRow(m.field.action);
    const Place place = placeOf(m.field);
    place.tabs->setCurrentIndex(place.tab);
    // Typing in the bar goes on in the bar; from elsewhere, the box takes the focus, so that the
    // user can type over the words. (A one-line box shows its selection without the focus too.)
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !findBar_->isAncestorOf(focus))
        place.control->setFocus();
    const std::string& text = fieldText(document_, m.field);
    const int from = widgetPlaceOf(text, m.at);
    const int to = widgetPlaceOf(text, m.at + m.length);
    if (auto* line = dynamic_cast<LineBox*>(place.control)) {
        line->setSelection(from, to - from);
    } else if (auto* lines = dynamic_cast<LinesBox*>(place.control)) {
        const int end = lines->document()->characterCount() - 1;
        QTextCursor c(lines->document());
        c.setPosition(std::min(from, end));
        c.setPosition(std::min(to, end), QTextCursor::KeepAnchor);
        lines->setTextCursor(c);
    }
    lastPlace_ = {searchPlaceOf(m.field, m.at), true};
    shownMatch_ = m;
    findBar_->setCount(QString("%1 of %2").arg(index + 1).arg(matches_.size()));
}

std::optional<std::string> frmMain::replacementBytes()
{
    const QString replacement = findBar_->replacement();
    if (const auto unheld = firstUnheldCharacter(replacement)) {
        platform_.messageBox(unheldCharacterMessage(*unheld) + " The replacement is not made.",
                             std::nullopt, Buttons::Ok);
        return std::nullopt;
    }
    // A straight quote is kept as the typographic one the boxes make of it.
    return withTypographicQuotes(toCp1252(replacement));
}

void frmMain::replaceInDocument(const std::vector<TextMatch>& which, const std::string& with,
                                const QString& stepName)
{
    const std::uint8_t cur = document_.CurAction;
    ReplaceAllResult replaced = replaceMatches(document_, which, with);
    auto steps = replacedSteps(document_, stepShower(), which, replaced.texts, with, cur);
    replaced.texts.clear();
    record(groupedStep(stepName, std::move(steps)));
    // The boxes and the list show the texts anew; showing stores nothing.
    ListActions();
}

void frmMain::findBar_Replace()
{
    if (!findBar_)
        return;
    refreshMatches();
    const auto current = std::find(matches_.begin(), matches_.end(), shownMatch_);
    if (!shownMatch_ || current == matches_.end()) {
        searchFrom(true);
        return;
    }
    const auto with = replacementBytes();
    if (!with)
        return;
    const TextMatch m = *current;
    replaceInDocument({m}, *with, "Replace " + quotedForStep(findBar_->pattern()));
    // On from behind what was put in.
    lastPlace_ = {searchPlaceOf(m.field, m.at + with->size()), false};
    shownMatch_.reset();
    matchesStale_ = true;
    searchFrom(true);
}

void frmMain::findBar_ReplaceAll()
{
    if (!findBar_)
        return;
    refreshMatches();
    if (matches_.empty()) {
        findBar_->setCount(findBar_->pattern().isEmpty() ? QString() : QString("No matches"));
        return;
    }
    const auto with = replacementBytes();
    if (!with)
        return;
    const std::vector<TextMatch> all = matches_;
    replaceInDocument(all, *with,
                      QString("Replace %1 (%2)").arg(quotedForStep(findBar_->pattern())).arg(all.size()));
    lastPlace_.reset();
    shownMatch_.reset();
    findBar_->setCount(QString("%1 replaced").arg(all.size()));
}

}  // namespace veltrin
