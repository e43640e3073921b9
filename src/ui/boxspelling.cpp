// The spelling of the window's boxes: a watch on each box that spells its words after a pause,
// the visible ones first and the rest in slices between events, and shows the misspelt ones.
#include "ui/boxspelling.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>

#include "document/words.h"
#include "spelling/wordlist.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

// The longest a slice of spelling holds the event loop, in milliseconds.
constexpr int SliceMs = 6;

// The box's characters as code points, one for each: a character outside the basic plane stays
// two halves, which are no letters, so that places here are places in the box.
std::u32string codeUnits(const QString& text)
{
    std::u32string units(static_cast<std::size_t>(text.size()), U' ');
    for (qsizetype i = 0; i < text.size(); ++i)
        units[static_cast<std::size_t>(i)] = text[i].unicode();
    return units;
}

std::vector<BoxRange> wordRanges(const QString& text)
{
    std::vector<BoxRange> ranges;
    for (const WordPlace& w : wordsOf(codeUnits(text)))
        ranges.push_back({static_cast<int>(w.at), static_cast<int>(w.at + w.length)});
    return ranges;
}

// Beside the program's settings file (the recent projects).
QString userListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/veltrin-briefing-editor/words.dic";
}

}  // namespace

// What spells one box. The pass over its text starts after the pause; it asks the words in view
// first and shows what it found, then asks the rest a slice at a time, so that a word scrolled
// into view later has its verdict at once. It reads the box a piece at a time (a multi-line box's
// paragraphs), so that spelling a box of millions of words holds no copy of its text.
class BoxWatch : public QObject {
public:
    BoxWatch(BoxSpelling& spelling, QWidget* box) : QObject(box), spelling_(spelling), box_(box)
    {
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, [this] { startPass(); });
        slice_.setSingleShot(true);
        slice_.setInterval(0);
        connect(&slice_, &QTimer::timeout, this, [this] { step(); });
    }

    QWidget* box() const { return box_; }
    virtual std::vector<BoxRange> shown() const = 0;

    // After a change of the text or of what is in view.
    void changed()
    {
        slice_.stop();
        pause_.start(spelling_.pause());
    }
    // After a change of the verdicts: the known ones shown at once, the rest after the pause.
    void respell()
    {
        startPass(true);
        changed();
    }

protected:
    // A run of the box's text and the place of its first character in the box.
    struct Piece {
        QString text;
        int at = 0;
        int end() const { return at + static_cast<int>(text.size()); }
    };
    // The piece that holds the place, or the first one after it; none past the text's end.
    virtual std::optional<Piece> pieceFrom(int place) const = 0;
    virtual BoxRange visible() const = 0;
    virtual void show(std::vector<BoxRange> ranges) = 0;
    virtual bool spelt() const { return true; }

    void startPass(bool knownOnly = false)
    {
        slice_.stop();
        found_.clear();
        view_ = visible();
        inView_ = true;
        next_ = view_.from;
        word_ = 0;
        if (!spelling_.speller() || !spelt()) {
            spelling_.openDictionary();
            show({});
            return;
        }
        if (knownOnly) {
            forWordsInView([this](const QString& word) { return spelling_.knownVerdict(word) == false; });
            showFound();
            return;
        }
        step();
    }

    // Asks the words in view, each as `misspelt` tells, and keeps the misspelt ones.
    template <typename Misspelt>
    void forWordsInView(Misspelt&& misspelt)
    {
        for (auto piece = pieceFrom(view_.from); piece && piece->at <= view_.to;
             piece = pieceFrom(piece->end() + 1))
            for (const BoxRange& w : wordRanges(piece->text)) {
                const BoxRange inBox{w.from + piece->at, w.to + piece->at};
                if (inBox.to >= view_.from && inBox.from <= view_.to &&
                    misspelt(piece->text.mid(w.from, w.to - w.from)))
                    found_.push_back(inBox);
            }
    }

    // One slice of the pass: the words in view, then the whole text from its start, the piece
    // at `next_` from its word `word_` on.
    void step()
    {
        QElapsedTimer clock;
        clock.start();
        while (const auto piece = inView_ && next_ > view_.to ? std::nullopt : pieceFrom(next_)) {
            // A long paragraph takes many slices: its words are found once.
            if (word_ == 0 || wordsAt_ != piece->at) {
                words_ = wordRanges(piece->text);
                wordsAt_ = piece->at;
            }
            const std::vector<BoxRange>& words = words_;
            for (; word_ < words.size(); ++word_) {
                const BoxRange w = words[word_];
                const BoxRange inBox{w.from + piece->at, w.to + piece->at};
                const bool seen = !inView_ || (inBox.to >= view_.from && inBox.from <= view_.to);
                if (seen && !spelling_.isRight(piece->text.mid(w.from, w.to - w.from)) && inView_)
                    found_.push_back(inBox);
                if (clock.elapsed() >= SliceMs) {
                    ++word_;
                    slice_.start();
                    return;
                }
            }
            next_ = piece->end() + 1;
            word_ = 0;
        }
        if (inView_) {
            showFound();
            inView_ = false;
            next_ = 0;
            slice_.start();
        }
    }

    void showFound()
    {
        std::vector<BoxRange> sorted = found_;
        std::sort(sorted.begin(), sorted.end(), [](const BoxRange& a, const BoxRange& b) { return a.from < b.from; });
        show(std::move(sorted));
    }

    BoxSpelling& spelling_;
    QWidget* box_;
    QTimer pause_;
    QTimer slice_;
    BoxRange view_;
    bool inView_ = true;      // asking the words in view; after them, the whole text's
    int next_ = 0;            // the place of the piece the pass goes on with
    std::size_t word_ = 0;    // and its word
    std::vector<BoxRange> words_;  // the words of the piece at wordsAt_
    int wordsAt_ = -1;
    std::vector<BoxRange> found_;  // the misspelt words in view
};

namespace {

// A multi-line box shows its misspelt words as extra selections: their cursors follow the text
// as it is typed, and the box's document, its formats and its change signals stay untouched.
class LinesWatch final : public BoxWatch {
public:
    LinesWatch(BoxSpelling& spelling, QPlainTextEdit* box) : BoxWatch(spelling, box), lines_(box)
    {
        connect(box->document(), &QTextDocument::contentsChanged, this, [this] { changed(); });
        // What comes into view shows the verdicts known at once. The box moves its scroll bar
        // with the bar's signals blocked when it scrolls itself (to the cursor, to a match the
        // find bar chose): only its update request tells every scroll.
        connect(box, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
            if (dy != 0)
                respell();
        });
    }

    std::vector<BoxRange> shown() const override
    {
        std::vector<BoxRange> ranges;
        for (const QTextEdit::ExtraSelection& s : lines_->extraSelections())
            ranges.push_back({s.cursor.selectionStart(), s.cursor.selectionEnd()});
        return ranges;
    }

private:
    // A paragraph; its end is one place of the document, before the next paragraph's start.
    std::optional<Piece> pieceFrom(int place) const override
    {
        const QTextBlock block = lines_->document()->findBlock(place);
        if (!block.isValid())
            return std::nullopt;
        return Piece{block.text(), block.position()};
    }
    BoxRange visible() const override
    {
        const QRect view = lines_->viewport()->rect();
        return {lines_->cursorForPosition(view.topLeft()).position(),
                lines_->cursorForPosition(view.bottomRight()).position()};
    }
    // Only the words in view are marked: the box draws every mark of a paragraph it paints, and a
    // text of 64 KB on one line is one paragraph.
    void show(std::vector<BoxRange> ranges) override
    {
        QList<QTextEdit::ExtraSelection> selections;
        QTextCharFormat format;
        format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        format.setUnderlineColor(Qt::red);
        const BoxRange view = visible();
        for (const BoxRange& r : ranges) {
            if (r.to < view.from || r.from > view.to)
                continue;
            QTextEdit::ExtraSelection s;
            s.cursor = QTextCursor(lines_->document());
            s.cursor.setPosition(r.from);
            s.cursor.setPosition(r.to, QTextCursor::KeepAnchor);
            s.format = format;
            selections.push_back(s);
        }
        if (!selections.isEmpty() || !lines_->extraSelections().isEmpty())
            lines_->setExtraSelections(selections);
    }

    QPlainTextEdit* lines_;
};

// The wavy red lines over a one-line box, which has no formats of its own to show them: drawn
// where the box's text layout puts the words, found from the place of its cursor.
class Underlines final : public QWidget {
public:
    explicit Underlines(QLineEdit* box) : QWidget(box), box_(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box->rect());
        box->installEventFilter(this);
    }

    std::vector<BoxRange> ranges;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::Resize)
            setGeometry(box_->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        if (ranges.empty())
            return;
        QTextLayout layout(box_->text(), box_->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        // The box puts its cursor's rectangle five pixels before the cursor's place.
        const QRect cursor = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const qreal origin = cursor.x() + 5 - line.cursorToX(box_->cursorPosition());
        const qreal y = cursor.top() + line.ascent() + 2;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1));
        painter.setClipRect(rect().adjusted(2, 0, -2, 0));
        for (const BoxRange& r : ranges) {
            const qreal from = origin + line.cursorToX(r.from);
            const qreal to = origin + line.cursorToX(r.to);
            QPainterPath wave(QPointF(from, y));
            bool up = true;
            for (qreal x = from + 2; x <= to; x += 2, up = !up)
                wave.lineTo(x, y + (up ? -1.5 : 0));
            painter.drawPath(wave);
        }
    }

private:
    QLineEdit* box_;
};

class LineWatch final : public BoxWatch {
public:
    LineWatch(BoxSpelling& spelling, QLineEdit* box)
        : BoxWatch(spelling, box), line_(box), underlines_(new Underlines(box))
    {
        connect(box, &QLineEdit::textChanged, this, [this] { respell(); });
        connect(box, &QLineEdit::cursorPositionChanged, underlines_, [this] { underlines_->update(); });
    }

    std::vector<BoxRange> shown() const override { return underlines_->ranges; }

private:
    std::optional<Piece> pieceFrom(int place) const override
    {
        if (place > 0)
            return std::nullopt;
        return Piece{line_->text(), 0};
    }
    BoxRange visible() const override { return {0, static_cast<int>(line_->text().size())}; }
    // A box that shows a long text cut and read-only is not being written in.
    bool spelt() const override { return !line_->isReadOnly(); }
    void show(std::vector<BoxRange> ranges) override
    {
        if (ranges == underlines_->ranges)
            return;
        underlines_->ranges = std::move(ranges);
        underlines_->update();
    }

    QLineEdit* line_;
    Underlines* underlines_;
};

}  // namespace

BoxSpelling::BoxSpelling(const std::string& programFolder, QObject* parent)
    : QObject(parent), spelling_(dictionaryFolders(programFolder))
{
    spelling_.useUserList(toFileSystem(userListPath()));
}

BoxSpelling::~BoxSpelling() = default;

void BoxSpelling::setLanguage(const std::string& language)
{
    language_ = language;
    speller_ = nullptr;
    opening_ = false;
    verdicts_.clear();
    if (spelling_.hasLookedFor(language))
        languageReady(language, spelling_.forLanguage(language));
}

void BoxSpelling::openDictionary()
{
    if (speller_ || opening_ || language_.empty() || spelling_.hasLookedFor(language_))
        return;
    // Opened on a thread of its own when a box is first spelt, so that neither the window's start
    // nor typing waits for it: the boxes are spelt from when it is there.
    opening_ = true;
    const std::string language = language_;
    auto opened = std::make_shared<std::unique_ptr<Dictionary>>();
    QThread* opening = QThread::create([opened, language, folders = spelling_.folders()] {
        *opened = Dictionary::open(language, folders);
    });
    connect(opening, &QThread::finished, this, [this, opened, language] {
        LanguageSpeller* speller = spelling_.hasLookedFor(language) ? spelling_.forLanguage(language)
                                                                    : spelling_.adopt(language, std::move(*opened));
        if (language == language_) {
            opening_ = false;
            languageReady(language, speller);
        }
    });
    connect(opening, &QThread::finished, opening, &QObject::deleteLater);
    opening->start();
}

LanguageSpeller* BoxSpelling::spellerOf(const std::string& language)
{
    return language.empty() ? nullptr : spelling_.forLanguage(language);
}

void BoxSpelling::languageReady(const std::string& language, LanguageSpeller* speller)
{
    speller_ = speller;
    verdicts_.clear();
    offMessage_ = speller_ ? QString()
                           : QString("No %1 dictionary was found: spelling is off.").arg(QString::fromStdString(language));
    if (!speller_)
        emit status(offMessage_);
    respellAll();
    emit ready();
}

void BoxSpelling::setProjectFile(const std::string& projectFile)
{
    const std::string list = projectFile.empty() ? std::string() : projectWordListPath(projectFile);
    if (list == spelling_.projectListPath())
        return;
    if (!spelling_.useProjectList(list))
        emit status("The word list " + fromFileSystem(list) + " could not be read.");
    verdicts_.clear();
    respellAll();
}

void BoxSpelling::watch(QLineEdit* box)
{
    watches_.emplace_back(new LineWatch(*this, box));
}

void BoxSpelling::watch(QPlainTextEdit* box)
{
    watches_.emplace_back(new LinesWatch(*this, box));
}

std::vector<BoxRange> BoxSpelling::misspelt(const QWidget* box) const
{
    for (const auto& w : watches_)
        if (w && w->box() == box)
            return w->shown();
    return {};
}

bool BoxSpelling::isRight(const QString& word)
{
    if (!speller_)
        return true;
    const auto found = verdicts_.constFind(word);
    if (found != verdicts_.constEnd())
        return *found;
    const bool right = speller_->isSpeltRight(word.toStdString());
    verdicts_.insert(word, right);
    return right;
}

std::optional<bool> BoxSpelling::knownVerdict(const QString& word) const
{
    const auto found = verdicts_.constFind(word);
    if (found == verdicts_.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<BoxSpelling::Word> BoxSpelling::misspeltAt(QWidget* box, const QPoint& at)
{
    if (!speller_)
        return std::nullopt;
    QString text;
    int offset = 0;
    int place = 0;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (line->isReadOnly())
            return std::nullopt;
        text = line->text();
        place = line->cursorPositionAt(at);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        place = lines->cursorForPosition(at).position();
        const QTextBlock block = lines->document()->findBlock(place);
        text = block.text();
        offset = block.position();
        place -= offset;
    } else {
        return std::nullopt;
    }
    for (const BoxRange& w : wordRanges(text)) {
        if (place < w.from || place > w.to)
            continue;
        const QString word = text.mid(w.from, w.to - w.from);
        if (isRight(word))
            return std::nullopt;
        QStringList suggestions;
        for (const std::string& s : speller_->suggestions(word.toStdString()))
            suggestions.push_back(QString::fromStdString(s));
        return Word{{w.from + offset, w.to + offset}, word, suggestions};
    }
    return std::nullopt;
}

void BoxSpelling::addMenuItems(QMenu* menu, QWidget* box, const QPoint& at, const Take& take)
{
    const auto word = misspeltAt(box, at);
    if (!word)
        return;
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    const auto add = [&](const QString& caption, const char* name) {
        auto* action = new QAction(caption, menu);
        action->setObjectName(name);
        menu->insertAction(first, action);
        return action;
    };
    QPointer<QWidget> target(box);
    if (word->suggestions.isEmpty())
        add("(no suggestions)", "spellingNone")->setEnabled(false);
    for (const QString& suggestion : word->suggestions) {
        QAction* action = add(suggestion, "spellingSuggestion");
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        connect(action, &QAction::triggered, this, [take, target, range = word->range, suggestion] {
            if (target)
                take(target, range, suggestion);
        });
    }
    menu->insertSeparator(first);
    QAction* project = add("Add to Dictionary", "spellingAdd");
    project->setEnabled(hasProjectList());
    connect(project, &QAction::triggered, this, [this, w = word->text] { addToProject(w); });
    QAction* ignore = add("Ignore All", "spellingIgnore");
    connect(ignore, &QAction::triggered, this, [this, w = word->text] { addToUser(w); });
    menu->insertSeparator(first);
}

void BoxSpelling::accepted(const QString& word)
{
    verdicts_.insert(word, true);
    for (const auto& w : watches_)
        if (w)
            w->respell();
    emit wordsChanged();
}

bool BoxSpelling::addToProject(const QString& word)
{
    const bool written = spelling_.addToProject(word.toStdString());
    if (!written)
        emit status("The word list " + fromFileSystem(spelling_.projectListPath()) + " could not be written.");
    verdicts_.clear();
    accepted(word);
    return written;
}

bool BoxSpelling::addToUser(const QString& word)
{
    const bool written = spelling_.addToUser(word.toStdString());
    if (!written)
        emit status("Your word list " + userListPath() + " could not be written.");
    verdicts_.clear();
    accepted(word);
    return written;
}

void BoxSpelling::respellAll()
{
    for (const auto& w : watches_)
        if (w)
            w->respell();
}

}  // namespace veltrin
