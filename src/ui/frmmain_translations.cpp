// The main window's translations: the Language menu, Update Translations and New Translation, and
// the document in the chosen language that the check, the preview and the compile take.
#include <QAction>
#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <algorithm>

#include "platform/paths.h"
#include "translation/translationfiles.h"
#include "ui/codepage.h"
#include "ui/frmcheck.h"
#include "ui/frmmain.h"

namespace veltrin {

namespace {

// Keeps the choice of language for the briefing and handles the translation files beside its
// project. The choice is held in language_ as a file path, empty for the source text, and the menu
// is rebuilt from the files found plus that choice. A pick in the menu or the preview goes through
// chooseLanguage, which stores it before the title, menu, check and preview are refreshed.
// documentInLanguage then turns the stored choice into a document. The two commands that write
// translation files need a saved project, since its path tells where those files lie.
constexpr const char* LanguageTitle = "Language";

}  // namespace

// The language's own name, then the file's: code "de" gives "Deutsch (...)" with the last part of
// the path in the brackets.
QString languageCaption(const std::string& file)
{
    const std::string code = languageOfFileName(file);
    QString name = QLocale(QString::fromStdString(code)).nativeLanguageName();
    // QLocale falls back to the C locale for a code it does not know; the code itself then serves
    // as the name.
    if (name.isEmpty() || QLocale(QString::fromStdString(code)).language() == QLocale::C)
        name = QString::fromStdString(code);
    // The code can be empty too, and an empty string has no first character to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name + " (" + fromFileSystem(std::string(lastPathPart(file))) + ")";
}

void frmMain::buildLanguageMenu(QMenu* briefing)
{
    briefing->addSeparator()->setObjectName("mnuSepLanguage");
    mnuLanguage_ = briefing->addMenu("Language");
    mnuLanguage_->setObjectName("mnuLanguage");
    languageItems_ = new QActionGroup(this);
    languageItems_->setExclusive(true);
    // The translations beside the project are looked for each time the menu opens, so that one a
    // translator has just saved there is listed.
    connect(mnuLanguage_, &QMenu::aboutToShow, this, &frmMain::listLanguages);
    connect(languageItems_, &QActionGroup::triggered, this, &frmMain::mnuLanguage_Click);
    QAction* update = briefing->addAction("Update Translations");
    update->setObjectName("mnuUpdateTranslations");
    connect(update, &QAction::triggered, this, &frmMain::mnuUpdateTranslations_Click);
    QAction* create = briefing->addAction("New Translation...");
    create->setObjectName("mnuNewTranslation");
    connect(create, &QAction::triggered, this, &frmMain::mnuNewTranslation_Click);
    // Filled once here as well, so the items exist before the menu is first opened. The listing
    // needs the menu, the group and session_, so all three must be set by now.
    listLanguages();
}

std::string frmMain::projectPath() const { return session_->filePath(); }

// The source entry comes first with an empty file, which matches an empty language_; listLanguages
// relies on this order for the item's object name.
std::vector<frmMain::Language> frmMain::languages() const
{
    std::vector<Language> out{{"Source", {}}};
    const std::string project = projectPath();
    if (!project.empty())
        for (const std::string& file : translationsBeside(project))
            out.push_back({languageCaption(file), file});
    // The chosen one stays listed even when its file has gone, so that the choice shows.
    if (!language_.empty() && std::none_of(out.begin(), out.end(), [&](const Language& l) { return l.file == language_; }))
        out.push_back({languageCaption(language_), language_});
    return out;
}

void frmMain::listLanguages()
{
    // actions() returns a list of its own, so taking items out of the group does not disturb the
    // loop.
    for (QAction* item : languageItems_->actions()) {
        languageItems_->removeAction(item);
        delete item;
    }
    int index = 0;
    for (const Language& language : languages()) {
        QAction* item = mnuLanguage_->addAction(language.caption);
        item->setObjectName(index == 0 ? QString("mnuLanguageSource") : QString("mnuLanguage%1").arg(index));
        item->setCheckable(true);
        item->setChecked(language.file == language_);
        item->setData(QString::fromStdString(language.file));
        languageItems_->addAction(item);
        ++index;
    }
}

void frmMain::mnuLanguage_Click(QAction* item)
{
    // The path is copied out of the item before the call, because chooseLanguage rebuilds the menu
    // and deletes this item. Do not use the item afterwards.
    chooseLanguage(item->data().toString().toStdString());
}

void frmMain::chooseLanguage(const std::string& file)
{
    language_ = file;
    languageProject_ = projectPath();
    // The title says which language the check, the preview and the compile use.
    showTitle();
    listLanguages();
    if (check_)
        check_->setTranslation(language_);
    previewLanguageChanged();
}

// The result points either to the window's own document or into the caller's optional, which must
// therefore outlive its use. For the source text the optional is not touched. On nullptr the user
// has already been told why, so callers just stop.
const BriefingDocument* frmMain::documentInLanguage(std::optional<TranslatedDocument>& translated)
{
    if (language_.empty())
        return &document_;
    // Read from the file at each call, so changes a translator has saved since the choice are
    // taken in.
    const TranslationLoad load = loadTranslation(language_);
    if (!load.translation) {
        platform_.messageBox(load.problem, LanguageTitle);
        return nullptr;
    }
    translated = translateDocument(document_, *load.translation);
    return &translated->document;
}

void frmMain::frmPreview_LanguageChosen(int index)
{
    // Tested while still signed: -1 cast to std::size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(previewLanguages_.size()))
        return;
    // A copy: the choice fills the box, and this list, anew.
    const std::string file = previewLanguages_[static_cast<std::size_t>(index)];
    chooseLanguage(file);
    mnuPreview_Click();
}

void frmMain::mnuUpdateTranslations_Click()
{
    const std::string project = projectPath();
    if (project.empty()) {
        platform_.messageBox("Save the briefing first: its translations lie beside its project file.",
                             "Update Translations");
        return;
    }
    BusyPointer busy(platform_);
    const TranslationFilesResult result = updateTranslations(document_, project);
    std::string written;
    // Each name brings its own leading line break, so two files give "Written:", then one name per
    // line, and an empty string means nothing was written.
    for (const std::string& file : result.written)
        written += "\n" + std::string(lastPathPart(file));
    if (!result.ok) {
        // A file that cannot be written stops the update after the ones written before it.
        platform_.messageBox(result.problem + (written.empty() ? "\nNo translation file was changed."
                                                               : "\nWritten before that:" + written),
                             "Update Translations");
        return;
    }
    platform_.messageBox(written.empty() ? "The translations are up to date." : "Written:" + written,
                         "Update Translations");
    listLanguages();
    // The choice is the same, but its file may just have been rewritten, so the check is given it
    // again.
    if (check_)
        check_->setTranslation(language_);
}

void frmMain::mnuNewTranslation_Click()
{
    const std::string project = projectPath();
    if (project.empty()) {
        platform_.messageBox("Save the briefing first: its translations lie beside its project file.",
                             "New Translation");
        return;
    }
    const std::string language =
        platform_.inputBox("Language code (for instance de, pl or pt_BR):", "New Translation");
    if (language.empty())
        return;
    const TranslationFilesResult result = newTranslation(document_, project, language);
    if (!result.ok) {
        platform_.messageBox(result.problem, "New Translation");
        return;
    }
    // The new translation is listed but not chosen; language_ stays as it was.
    listLanguages();
}

}  // namespace veltrin
