#include "app/ui/SlotActions.h"

#include "ui/Controls.h"
#include "ui/ModeContext.h"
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
    struct Names {
        const char *image, *popup, *open, *fileOpen, *save, *settings, *editMenu;
    };
    const Names names[] = {{"Image1", "TSYMenu", "TSYOpen", "OpenPicture1", "TSYSavCoverA", "Settings1", "menu"},
                           {"Image2", "TSYMenu2", "OpenCoverB", "OpenPicture2", "SaveTSYCoverB", "settings2", "Menu2"}};
    for (int slot : {1, 2}) {
        const Names& n = names[slot - 1];
        auto& image = control<PictureDisplay>(m_window, n.image);
        QMenu* popup = &control<QMenu>(m_window, n.popup);
        connect(&image, &PictureDisplay::pressed, this, [this, slot, popup](Qt::MouseButton button, const QPoint& at) {
            if (button == Qt::LeftButton)
                LoadSlotFromDialog(slot);
            else if (button == Qt::RightButton)
                popup->popup(at);
        });
        image.dropHandler = [this, slot](const QMimeData* data) { return m_slots.drop(slot, data); };
        image.dropCheck = [](const QMimeData* data) {
            return data->hasImage() || CoverSlots::dropRefusal(data).isEmpty();
        };
        for (const char* open : {n.open, n.fileOpen})
            connect(&control<QAction>(m_window, open), &QAction::triggered, this, [this, slot] { LoadSlotFromDialog(slot); });
        connect(&control<QAction>(m_window, n.save), &QAction::triggered, this, [this, slot] { SaveSlot(slot); });
        QMenu* editMenu = &control<QMenu>(m_window, n.editMenu);
        connect(&control<PictureButton>(m_window, n.settings), &PictureButton::pressed, this,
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
    dialog.setDirectory(m_lastFolder.isEmpty() ? PictureFile::picturesFolder() : m_lastFolder);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted) {
        m_slots.openCancelled();
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return;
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
    try {
        m_slots.save(slot, dialog.selectedFiles().constFirst());
    } catch (const RuntimeError& e) {
        QMessageBox::warning(&m_window, QStringLiteral("Tessaly"), StatusText::message(QStringLiteral("Error Saving.. "), e));
    }
}

} // namespace tessaly
