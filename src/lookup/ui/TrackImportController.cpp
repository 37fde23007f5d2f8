/*
 * Connects the two import menu entries to a file or folder chooser, reads the chosen path through
 * TrackImport, and writes the tracks into the document through TextEditing. The last folder used
 * is kept in memory so the next chooser opens there, and the home folder is used before any
 * choice. Every failure is shown as a warning and reported by a false result.
 */
#include "lookup/ui/TrackImportController.h"

#include "base/RuntimeError.h"
#include "document/StatusLine.h"
#include "document/TextEditing.h"
#include "lookup/TrackImport.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/WindowTexts.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace tessaly {

TrackImportController::TrackImportController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_document(context.document)
    , m_status(context.status)
    , m_settings(context.settings)
    , m_folder(context.folder)
{
    // Both entries are enabled here; the flag tells choose() whether to pick a folder or a file.
    for (auto [entry, folder] : {std::pair{context.form.ImportTracks, false}, std::pair{context.form.ImportTracksFolder, true}}) {
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, [this, folder = folder] { choose(folder); });
    }
}

QString TrackImportController::text(const char* key, const char* english) const
{
    // Texts come from the language folder's window texts, falling back to the English given here.
    return WindowTexts::orDefault(LanguageText(m_folder), QLatin1String(key), QString::fromUtf8(english));
}

void TrackImportController::choose(bool folder)
{
    QFileDialog dialog(&m_window, folder ? text("ImportTracksFolder", "Import Track List From Folder…")
                                         : text("ImportTracks", "Import Track List…"));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(folder ? QFileDialog::Directory : QFileDialog::ExistingFile);
    if (!folder)
        dialog.setNameFilters({text("TrackListFiles", "Track lists") + QStringLiteral(" (*.cue *.m3u *.m3u8 *.txt)"),
                               text("AllFiles", "All files") + QStringLiteral(" (*)")});
    dialog.setDirectory(m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().constFirst();
    // For a folder, the chosen folder itself is remembered; for a file, the folder that holds it.
    m_lastFolder = folder ? chosen : QFileInfo(chosen).absolutePath();
    import(chosen);
}

bool TrackImportController::import(const QString& path)
{
    try {
        const TrackList tracks = TrackImport::read(path);
        // fillTracks returning false is reported as a cover type with no back face; the spine
        // direction option is passed along to it.
        if (!TextEditing(m_document, OptionSettings::spineReadsUp(m_settings)).fillTracks(tracks)) {
            QMessageBox::warning(&m_window, QStringLiteral("Tessaly"),
                                 text("TracksNoBackFace", "This cover type has no back face for a track list."));
            return false;
        }
        m_status.setText(text("TracksImported", "Track list imported: %1 tracks").arg(tracks.tracks().size()));
        return true;
    } catch (const RuntimeError& e) {
        // The readers leave naming the file to this message, which puts the path on its own line
        // before the error's description.
        QMessageBox::warning(&m_window, QStringLiteral("Tessaly"),
                             text("TracksNotRead", "The track list could not be read:") + QLatin1Char('\n') + path +
                                 QLatin1Char('\n') + e.description);
        return false;
    }
}

} // namespace tessaly
