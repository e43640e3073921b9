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
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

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
// first, shows what it found, then goes on through the rest a slice at a time.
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
    virtual QString text() const = 0;
    virtual BoxRange visible() const = 0;
    virtual void show(std::vector<BoxRange> ranges) = 0;
    virtual bool spelt() const { return true; }

    void startPass(bool knownOnly = false)
    {
        slice_.stop();
        text_ = text();
        order_.clear();
        found_.clear();
        next_ = 0;
        if (!spelling_.speller() || !spelt()) {
            spelling_.openDictionary();
            show({});
            return;
        }
        const std::vector<BoxRange> words = wordRanges(text_);
        const BoxRange view = visible();
        for (const BoxRange& w : words)
            if (w.to >= view.from && w.from <= view.to)
                order_.push_back(w);
        inView_ = order_.size();
        for (const BoxRange& w : words)
            if (!(w.to >= view.from && w.from <= view.to))
                order_.push_back(w);
        if (knownOnly) {
            for (const BoxRange& w : order_)
                if (spelling_.knownVerdict(text_.mid(w.from, w.to - w.from)) == false)
                    found_.push_back(w);
            showFound();
            return;
        }
        step();
    }

    void step()
    {
        QElapsedTimer clock;
        clock.start();
        const bool viewDone = next_ >= inView_;
        while (next_ < order_.size()) {
            const BoxRange w = order_[next_++];
            if (!spelling_.isRight(text_.mid(w.from, w.to - w.from)))
                found_.push_back(w);
            if (next_ == inView_ && !viewDone)
                showFound();
            if (clock.elapsed() >= SliceMs)
                break;
        }
        if (next_ < order_.size())
            slice_.start();
        else
            showFound();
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
    QString text_;
    std::vector<BoxRange> order_;
    std::size_t inView_ = 0;
    std::size_t next_ = 0;
    std::vector<BoxRange> found_;
};

namespace {

// A multi-line box shows its misspelt words as extra selections: their cursors follow the text
// as it is typed, and the box's document, its formats and its change signals stay untouched.
class LinesWatch final : public BoxWatch {
public:
    LinesWatch(BoxSpelling& spelling, QPlainTextEdit* box) : BoxWatch(spelling, box), lines_(box)
    {
        connect(box->document(), &QTextDocument::contentsChanged, this, [this] { changed(); });
        // What comes into view shows the verdicts known at once.
        connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { respell(); });
    }

    std::vector<BoxRange> shown() const override
    {
        std::vector<BoxRange> ranges;
        for (const QTextEdit::ExtraSelection& s : lines_->extraSelections())
            ranges.push_back({s.cursor.selectionStart(), s.cursor.selectionEnd()});
        return ranges;
    }

private:
    // The document's plain text has one character for each of its places, a block's end one '\n'.
    QString text() const override { return lines_->document()->toPlainText(); }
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
    QString text() const override { return line_->text(); }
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
