/*
 * Wires the two cover slots' picture areas, menus and settings buttons to the slot operations in
 * m_slots, and runs the open and save file dialogs. Every click, drop and menu entry ends in an
 * m_slots call: openFile or openCancelled, drop, or save.
 */
#include "app/ui/SlotActions.h"

#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "imaging/PictureFile.h"
#include "settings/LanguageText.h"
#include "settings/WindowTexts.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>

namespace tessaly {

SlotActions::SlotActions(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_folder(context.folder)
    , m_slots(context.document, context.status, context.settings)
{
    // Slots are numbered 1 and 2, and each lambda captures its slot number, so one set of handlers
    // serves both.
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls c = context.form.slot(slot);
        QMenu* popup = c.coverMenu;
        // A left click opens the file dialog and a right click pops the cover menu at the global
        // press point; other buttons do nothing.
        connect(c.image, &PictureDisplay::pressed, this, [this, slot, popup](Qt::MouseButton button, const QPoint& at) {
            if (button == Qt::LeftButton)
                LoadSlotFromDialog(slot);
            else if (button == Qt::RightButton)
                popup->popup(at);
        });
        // The result goes back to PictureDisplay, which accepts the drop as a copy only when this
        // returns true.
        c.image->dropHandler = [this, slot](const QMimeData* data) { return m_slots.drop(slot, data); };
        // Image data always passes; any other data passes when dropRefusal gives no reason to
        // refuse it.
        c.image->dropCheck = [](const QMimeData* data) {
            return data->hasImage() || CoverSlots::dropRefusal(data).isEmpty();
        };
        for (QAction* open : {c.openCover, c.openPicture})
            connect(open, &QAction::triggered, this, [this, slot] { LoadSlotFromDialog(slot); });
        connect(c.saveCover, &QAction::triggered, this, [this, slot] { SaveSlot(slot); });
        QMenu* editMenu = c.editMenu;
        // The settings button opens the edit menu for any mouse button.
        connect(c.settings, &PictureButton::pressed, this,
                [editMenu](Qt::MouseButton, const QPoint& at) { editMenu->popup(at); });
    }
}

void SlotActions::LoadSlotFromDialog(int slot)
{
    QFileDialog dialog(&m_window,
                       WindowTexts::orDefault(LanguageText(m_folder), QStringLiteral("Open"), QStringLiteral("Open Cover")));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QString allPictures = PictureFile::allPicturesFilter(allPicturesText());
    dialog.setNameFilters({PictureFile::openFilter(), allPictures});
    // The classic list leaves out PNG and every other format the program reads.
    dialog.selectNameFilter(allPictures);
    // The first dialog starts in the pictures folder; later ones start in the folder of the last
    // chosen file.
    dialog.setDirectory(m_lastFolder.isEmpty() ? PictureFile::picturesFolder() : m_lastFolder);
    dialog.selectFile(QString());
    // A cancel is passed to openCancelled, but an empty choice below returns without any call.
    if (dialog.exec() != QDialog::Accepted) {
        m_slots.openCancelled();
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return;
    // The folder is stored before openFile runs, so even a file that fails to open sets where the
    // next dialog starts.
    m_lastFolder = QFileInfo(chosen.constFirst()).absolutePath();
    m_slots.openFile(slot, chosen.constFirst());
}

QString SlotActions::allPicturesText() const
{
    return WindowTexts::orDefault(LanguageText(m_folder), QStringLiteral("AllPictures"), QStringLiteral("All Pictures"));
}

void SlotActions::SaveSlot(int slot)
{
    QFileDialog dialog(&m_window, WindowTexts::orDefault(LanguageText(m_folder), QStringLiteral("SaveCover"),
                                                         QStringLiteral("Save Cover")));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(PictureFile::saveFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Only a RuntimeError becomes a warning box; any other exception leaves this method.
    try {
        m_slots.save(slot, dialog.selectedFiles().constFirst());
    } catch (const RuntimeError& e) {
        QMessageBox::warning(&m_window, QStringLiteral("Tessaly"), StatusText::message(QStringLiteral("Error Saving.. "), e));
    }
}

} // namespace tessaly
