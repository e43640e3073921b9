// The check window's controls, its list of findings and summary, and the mission it checks with.
#include "ui/frmcheck.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "check/checkreport.h"
#include "platform/paths.h"
#include "preview/briefingpreview.h"
#include "ui/codepage.h"
#include "ui/listentry.h"

namespace veltrin {

namespace {

constexpr int WhereColumn = 0;
constexpr int TextColumn = 1;
constexpr int WhereWidth = 190;
// The most lines the summary has: the actions, the string table, the findings, the translation
// checked, the length.
constexpr int SummaryLines = 5;
// The mission's row, under the summary.
constexpr int MissionTop = 340;
// The row's index in the rows behind the list.
constexpr int RowRole = Qt::UserRole;

const char* severityCaption(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "Error";
    case Severity::Warning: return "Warning";
    case Severity::Note: return "Note";
    }
    return "Note";
}

QStyle::StandardPixmap severityIcon(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStyle::SP_MessageBoxCritical;
    case Severity::Warning: return QStyle::SP_MessageBoxWarning;
    case Severity::Note: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxInformation;
}

const char* missionTextName(MissionText text)
{
    switch (text) {
    case MissionText::Terrain: return "Terrain text";
    case MissionText::Description: return "Description text";
    case MissionText::Victory: return "Victory text";
    case MissionText::Defeat: return "Defeat text";
    }
    return "";
}

const char* fieldName(ActionField field)
{
    switch (field) {
    case ActionField::Flavor: return "kind";
    case ActionField::Caption: return "caption";
    case ActionField::Text: return "text";
    case ActionField::Slot: return "face slot";
    case ActionField::Cut: return "cut name";
    case ActionField::Sound: return "sound";
    case ActionField::Color: return "colour";
    case ActionField::Timer: return "timer";
    case ActionField::Position: return "marker";
    }
    return "";
}

// The sentence wraps within its column and the row is as high as it, with a little room between
// rows; the place stays on one line, cut short by the style where it is longer.
class FindingDelegate : public QStyledItemDelegate {
public:
    explicit FindingDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The tree asks for a row's height without the column's width, and the style wraps only
        // within a valid rectangle: any height will do.
        QStyleOptionViewItem sized(option);
        sized.rect = QRect(0, 0, view_->header()->sectionSize(index.column()), 1);
        return QStyledItemDelegate::sizeHint(sized, index) + QSize(0, RowSpacing);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features.setFlag(QStyleOptionViewItem::WrapText, index.column() == TextColumn);
    }

private:
    static constexpr int RowSpacing = 6;
    QTreeView* view_;
};

}  // namespace

frmCheck::frmCheck(const BriefingDocument& document, std::string gameFolder, const QFont& font)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      document_(document), gameFolder_(std::move(gameFolder))
{
    setObjectName("frmCheck");
    setWindowTitle("Check");
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while the check is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    setFont(font);

    // Built in their tab order: the findings, the mission name, Multiplayer.
    lstFindings_ = new QTreeWidget(this);
    lstFindings_->setObjectName("lstFindings");
    // The summary takes the room of its lines in the window's font above the mission's row; the
    // list takes the rest.
    const int summaryHeight = fontMetrics().lineSpacing() * SummaryLines;
    const int summaryTop = std::max(MissionTop - 6 - summaryHeight, 100);
    lstFindings_->setGeometry(4, 4, 552, summaryTop - 8);
    lstFindings_->setAccessibleName("Findings");
    lstFindings_->setAccessibleDescription(
        "What the game will get wrong; Enter or a double-click goes to the action");
    lstFindings_->setColumnCount(2);
    lstFindings_->setHeaderLabels({"Where", "Finding"});
    lstFindings_->setRootIsDecorated(false);
    lstFindings_->setItemsExpandable(false);
    lstFindings_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFindings_->setAllColumnsShowFocus(true);
    // A finding's sentence is read whole: it wraps within its column (see the delegate).
    lstFindings_->setUniformRowHeights(false);
    lstFindings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstFindings_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The widths are set, not left to the header's stretching, which happens only once the window
    // is shown: the rows' heights are measured as the rows are added, with these widths.
    lstFindings_->header()->setStretchLastSection(false);
    lstFindings_->header()->setSectionsMovable(false);
    lstFindings_->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstFindings_->setColumnWidth(WhereColumn, WhereWidth);
    const int inside = lstFindings_->width() - 2 * lstFindings_->frameWidth() -
                       lstFindings_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                          lstFindings_->verticalScrollBar());
    lstFindings_->setColumnWidth(TextColumn, inside - WhereWidth);
    lstFindings_->setItemDelegate(new FindingDelegate(lstFindings_));

    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName("lblSummary");
    lblSummary_->setGeometry(8, summaryTop, 548, summaryHeight);
    lblSummary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lblMission_ = new QLabel("Mission name:", this);
    lblMission_->setObjectName("lblMission");
    lblMission_->setGeometry(8, MissionTop + 2, 80, 19);

    txtMission_ = new QLineEdit(this);
    txtMission_->setObjectName("txtMission");
    txtMission_->setGeometry(90, MissionTop, 220, 21);
    txtMission_->setAccessibleName("Mission name");
    txtMission_->setAccessibleDescription(
        "Also checks the mission's folder and files; empty checks the briefing alone");
    lblMission_->setBuddy(txtMission_);

    chkMultiplayer_ = new QCheckBox("Multiplayer", this);
    chkMultiplayer_->setObjectName("chkMultiplayer");
    chkMultiplayer_->setGeometry(322, MissionTop + 1, 120, 19);
    chkMultiplayer_->setAccessibleName("Multiplayer");
    chkMultiplayer_->setAccessibleDescription("The mission is a multiplayer one");

    recheck_.setSingleShot(true);
    recheck_.setInterval(0);
    connect(&recheck_, &QTimer::timeout, this, &frmCheck::runCheck);
    // Enter and a double-click both activate an item.
    connect(lstFindings_, &QTreeWidget::itemActivated, this, &frmCheck::lstFindings_Activated);
    connect(txtMission_, &QLineEdit::textChanged, this, &frmCheck::txtMission_Change);
    connect(chkMultiplayer_, &QCheckBox::toggled, this, &frmCheck::chkMultiplayer_Click);

    recheck_.start();
    lstFindings_->setFocus();
}

void frmCheck::setMission(const std::string& name, bool singlePlayer)
{
    {
        const QSignalBlocker quietName(txtMission_);
        const QSignalBlocker quietKind(chkMultiplayer_);
        txtMission_->setText(fromFileSystem(name));
        chkMultiplayer_->setChecked(!singlePlayer);
    }
    recheck();
}

void frmCheck::setFile(std::string path, std::vector<Finding> findings)
{
    // The main window tells them at every change of its file's state, which mostly leaves them.
    if (path == file_ && findings == fileFindings_)
        return;
    file_ = std::move(path);
    fileFindings_ = std::move(findings);
    // Told in the middle of a command (an Open, its undo), which changes the document too: one
    // check, once the command is done.
    recheck_.start();
}

void frmCheck::setSpeller(const WordSpeller* speller)
{
    speller_ = speller;
    recheck();
}

void frmCheck::setTranslation(const std::string& file)
{
    translation_ = file;
    recheck();
}

void frmCheck::setTranslationSpellers(SpellerOf spellerOf)
{
    translationSpeller_ = std::move(spellerOf);
    recheck();
}

void frmCheck::setBriefingSoundFolders(std::function<SoundFolders()> folders)
{
    briefingSoundFolders_ = std::move(folders);
    recheck();
}

void frmCheck::documentChanged() { recheck_.start(); }

void frmCheck::checkNow() { runCheck(); }

void frmCheck::recheck()
{
    if (!recheck_.isActive())
        runCheck();
}

void frmCheck::txtMission_Change() { recheck_.start(); }
void frmCheck::chkMultiplayer_Click() { recheck_.start(); }

void frmCheck::runCheck()
{
    recheck_.stop();
    std::optional<Mission> mission;
    if (!txtMission_->text().isEmpty())
        mission = Mission{toFileSystem(txtMission_->text()), !chkMultiplayer_->isChecked(), gameFolder_};
    translated_.reset();
    if (!translation_.empty()) {
        const TranslationLoad load = loadTranslation(translation_);
        if (!load.translation) {
            showRows({});
            lblSummary_->setText(fromFileSystem(load.problem));
            return;
        }
        translated_ = translateDocument(document_, *load.translation);
    }
    const BriefingDocument& checked = translated_ ? translated_->document : document_;
    // A translation's texts are spelt in its own language.
    const WordSpeller* translationSpeller =
        translated_ && translationSpeller_ ? translationSpeller_(translated_->translation.language) : nullptr;
    CheckResult result = translated_ ? checkBriefing(*translated_, mission, translationSpeller)
                                      : checkBriefing(document_, mission, speller_);
    result.findings.insert(result.findings.begin(), fileFindings_.begin(), fileFindings_.end());
    for (const Finding& finding : fileFindings_)
        countFinding(result.summary, finding.severity);
    // The length as the preview plays it: with the mission's sounds, or without a mission name
    // with those the preview finds for the briefing.
    const SoundFolders sounds = mission || !briefingSoundFolders_ ? soundFoldersOf(mission, gameFolder_)
                                                                  : briefingSoundFolders_();
    result.summary.lengthMilliseconds = previewLength(checked, sounds);

    std::vector<Row> rows;
    rows.reserve(result.findings.size());
    for (const Finding& finding : result.findings)
        rows.push_back(rowFor(finding));
    showRows(std::move(rows));

    // The translation is named by its file, as the list names it: a line of the summary shows
    // whole wherever the project lies.
    if (result.summary.translation)
        result.summary.translation->file = std::string(lastPathPart(result.summary.translation->file));
    QStringList summary;
    for (const std::string& line : summaryLines(result.summary))
        summary << QString::fromStdString(line);
    lblSummary_->setText(summary.join('\n'));
}

frmCheck::Row frmCheck::rowFor(const Finding& finding) const
{
    Row row{finding, {}, {}};
    if (finding.where.isFileLine()) {
        row.where = QString("Project file, line %1").arg(finding.where.line);
        row.text = fromCp1252(finding.text);
        return row;
    }
    if (finding.where.isMission()) {
        // With no mission named, only a finding about the whole briefing has no place (the note
        // of the misspelt words not listed): it names none.
        if (!txtMission_->text().isEmpty())
            row.where = "Mission " + txtMission_->text();
        row.text = QString::fromStdString(finding.text);
        return row;
    }
    row.text = translated_ ? fromCodePage(finding.text, translated_->codePage()) : fromCp1252(finding.text);
    // A finding about a translated text names the line of the translation file too.
    QString line;
    if (translated_) {
        const FindingPlaces::Place place = FindingPlaces({}, document_, &*translated_).of(finding);
        if (place.file == translated_->translation.path)
            line = fromFileSystem(std::string(lastPathPart(place.file))) + ":" + QString::number(place.line);
    }
    if (!finding.where.field) {
        row.where = line;
        return row;
    }
    const Field& field = *finding.where.field;
    // Two actions may read alike in the list ("Dialogue (, )"); their numbers tell them apart.
    row.where = field.isMissionText()
                    ? QString(missionTextName(field.text))
                    : QString("%1: ").arg(field.action + 1) +
                          listEntry(document_.Actions[static_cast<std::size_t>(field.action)]);
    if (!line.isEmpty())
        row.where += " (" + line + ")";
    return row;
}

void frmCheck::showRows(std::vector<Row> rows)
{
    if (rows == rows_)
        return;
    // The finding that was current stays current where it still is, else its place does.
    const int currentRow = lstFindings_->indexOfTopLevelItem(lstFindings_->currentItem());
    int keep = -1;
    if (currentRow >= 0) {
        const Finding& was = rows_[static_cast<std::size_t>(currentRow)].finding;
        for (std::size_t i = 0; i < rows.size() && keep < 0; ++i) {
            if (rows[i].finding.where == was.where && rows[i].finding.rule == was.rule)
                keep = static_cast<int>(i);
        }
        if (keep < 0 && !rows.empty())
            keep = std::min(currentRow, static_cast<int>(rows.size()) - 1);
    }
    rows_ = std::move(rows);

    const QSignalBlocker quiet(lstFindings_);
    lstFindings_->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const Severity severity = row.finding.severity;
        auto* item = new QTreeWidgetItem;
        item->setIcon(WhereColumn, style()->standardIcon(severityIcon(severity)));
        // The place is shown on one line, whole in its tip.
        QString oneLine = row.where;
        oneLine.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
        item->setText(WhereColumn, oneLine);
        item->setToolTip(WhereColumn, row.where);
        item->setText(TextColumn, row.text);
        item->setToolTip(TextColumn, QString("[%1]").arg(QString::fromStdString(row.finding.rule)));
        QString place = row.where;
        if (const auto& field = row.finding.where.field; field && !field->isMissionText())
            place = QString("Action %1, its %2").arg(field->action + 1).arg(fieldName(field->field));
        item->setData(WhereColumn, Qt::AccessibleTextRole,
                      QString("%1: %2").arg(severityCaption(severity), place));
        item->setData(WhereColumn, RowRole, static_cast<int>(i));
        items << item;
    }
    lstFindings_->addTopLevelItems(items);
    if (keep >= 0)
        lstFindings_->setCurrentItem(lstFindings_->topLevelItem(keep));
}

void frmCheck::lstFindings_Activated(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->data(WhereColumn, RowRole).toInt();
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        emit findingChosen(rows_[static_cast<std::size_t>(row)].finding.where);
}

}  // namespace veltrin
