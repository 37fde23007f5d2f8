/*
 * Connects the cover-file menu entries to loading and saving. openCover and saveCoverAs ask for a
 * path with chosenFile, while saveCover reuses the path held in m_file. open and save do the work
 * and report a RuntimeError in a message box; on success they call remember, which updates m_file,
 * the window title and the recent list. The recent menu is rebuilt from RecentCovers each time it
 * is about to show and after each remember.
 */
#include "coverfile/ui/CoverFileController.h"

#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "coverfile/CoverFile.h"
#include "document/StatusLine.h"
#include "settings/LanguageText.h"
#include "settings/RuntimeTexts.h"
#include "settings/SettingsFile.h"
#include "settings/WindowTexts.h"
#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace tessaly {

CoverFileController::CoverFileController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_recent(context.settings.path())
{
    const ModeForm& form = context.form;
    offerEntry(form.OpenCoverFile, this, &CoverFileController::openCover);
    offerEntry(form.SaveCoverFile, this, &CoverFileController::saveCover);
    offerEntry(form.SaveCoverFileAs, this, &CoverFileController::saveCoverAs);
    // Listed when shown, so a file removed or a drive mounted since counts.
    connect(form.RecentCovers, &QMenu::aboutToShow, this, &CoverFileController::fillRecent);
    // Filled once now so the submenu's enabled state is right before it is first opened.
    fillRecent();
}

bool CoverFileController::open(const QString& path)
{
    try {
        // Loading and applying come before remember, so a failed open leaves m_file, the title and
        // the recent list as they were.
        const CoverFile cover = CoverFile::load(path);
        cover.applyTo(m_context.document);
        remember(path);
        m_context.status.setText(StatusText::Ready);
        // Keys the manifest did not know are shown as a notice without stopping the open.
        if (const QString notice = cover.leftOutNotice(text("CoverFileLeftOut", CoverFile::LeftOutText));
            !notice.isEmpty())
            m_context.status.setNotice(StatusText::status(notice));
        emit coverOpened(path);
        return true;
    } catch (const RuntimeError& e) {
        message("CoverFileNotOpened", QStringLiteral("The cover file could not be opened:"), path, e);
        return false;
    }
}

bool CoverFileController::save(const QString& path)
{
    try {
        // Only a save that succeeded is remembered; a failure leaves m_file unchanged, so Save
        // keeps its earlier target.
        CoverFile::of(m_context.document).save(path);
    } catch (const RuntimeError& e) {
        message("CoverFileNotSaved", QStringLiteral("The cover could not be saved:"), path, e);
        return false;
    }
    remember(path);
    m_context.status.setText(StatusText::status(text("CoverSaved", QStringLiteral("Cover Saved"))));
    return true;
}

void CoverFileController::openCover()
{
    const QString path = chosenFile(false);
    if (!path.isEmpty())
        open(path);
}

void CoverFileController::saveCover()
{
    // With no file yet, Save behaves as Save As.
    if (m_file.isEmpty())
        saveCoverAs();
    else
        save(m_file);
}

void CoverFileController::saveCoverAs()
{
    QString path = chosenFile(true);
    if (path.isEmpty())
        return;
    // A desktop's own dialog may hand back a name without the ending it was asked to add.
    if (QFileInfo(path).suffix().isEmpty())
        path += CoverFile::Extension;
    save(path);
}

void CoverFileController::remember(const QString& path)
{
    m_file = QFileInfo(path).absoluteFilePath();
    // The program's own title is captured once, so the next file's title replaces the last name
    // instead of adding to it: "Tessaly" becomes "A.tessaly - Tessaly", then "B.tessaly -
    // Tessaly".
    if (m_programTitle.isEmpty())
        m_programTitle = m_context.window.windowTitle();
    m_context.window.setWindowTitle(QFileInfo(m_file).fileName() + QStringLiteral(" - ") + m_programTitle);
    // A list that cannot be kept costs nothing now; the settings say so where they are written.
    m_recent.add(m_file);
    fillRecent();
}

void CoverFileController::fillRecent()
{
    QMenu* menu = m_context.form.RecentCovers;
    // clear() deletes the menu's own actions, and their connections to open() go with them.
    menu->clear();
    int number = 0;
    for (const RecentCovers::Entry& entry : m_recent.entries()) {
        ++number;
        // The name with its folder: two covers of one name in different folders stay apart.
        QString caption = QFileInfo(entry.path).fileName() + QStringLiteral("  (") +
                          QFileInfo(entry.path).absolutePath() + QLatin1Char(')');
        // The number is the accelerator; each '&' in the caption is doubled so it shows literally
        // instead of marking a shortcut.
        QAction* item = menu->addAction(QStringLiteral("&%1 ").arg(number) + caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setObjectName(QStringLiteral("RecentCover%1").arg(number));
        // A file that is missing now stays listed but greyed out.
        item->setEnabled(entry.exists);
        connect(item, &QAction::triggered, this, [this, path = entry.path] { open(path); });
    }
    // With no entries the whole submenu is disabled.
    menu->menuAction()->setEnabled(number > 0);
}

QString CoverFileController::chosenFile(bool saving)
{
    // The ellipsis (U+2026) of the menu text is removed for the dialog title.
    QFileDialog dialog(&m_context.window, saving ? text("SaveCoverFileAs", QStringLiteral("Save Cover As…")).remove(QChar(0x2026))
                                                 : text("OpenCoverFile", QStringLiteral("Open Cover…")).remove(QChar(0x2026)));
    dialog.setObjectName(QStringLiteral("CoverFileDialog"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(text("CoverFileFilter", QStringLiteral("Tessaly Cover")) + QStringLiteral(" (*") + CoverFile::Extension +
                         QLatin1Char(')'));
    // mid(1) drops Extension's first character, the dot, since the dialog adds the suffix after a
    // dot itself.
    dialog.setDefaultSuffix(CoverFile::Extension.mid(1));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog starts in the current file's folder, or in Documents when no file is open yet.
    dialog.setDirectory(m_file.isEmpty() ? documents : QFileInfo(m_file).absolutePath());
    if (saving && !m_file.isEmpty())
        dialog.selectFile(QFileInfo(m_file).fileName());
    // Cancelling, or accepting with no file selected, returns an empty path, which every caller
    // treats as "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Read when asked, so the language chosen last applies.
QString CoverFileController::text(const char* key, const QString& english) const
{
    return WindowTexts::orDefault(LanguageText(m_context.folder), QLatin1String(key), english);
}

void CoverFileController::message(const char* key, const QString& english, const QString& path,
                                  const RuntimeError& error)
{
    // The message shows the translated lead, the path and the error text with its number, each on
    // its own line.
    QMessageBox::warning(&m_context.window, QStringLiteral("Tessaly"),
                         text(key, english) + QLatin1Char('\n') + path + QLatin1Char('\n') +
                             RuntimeTexts::translated(error, LanguageText(m_context.folder)).numbered());
}

} // namespace tessaly
