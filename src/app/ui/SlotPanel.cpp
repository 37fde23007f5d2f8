/*
 * Maps the view calls from the slot operations and from printing onto the main window's form
 * widgets. It also runs plain open and save dialogs that feed a CoverSlots passed in by the
 * caller. Each call that takes a slot number picks slot 1's widget when the number is 1, and slot
 * 2's widget for any other number.
 */
#include "app/ui/SlotPanel.h"

#include "app/CoverSlots.h"
#include "base/RuntimeError.h"
#include "app/ui/ModeForm.h"
#include "app/ui/PictureButton.h"
#include "app/ui/PictureDisplay.h"
#include "imaging/PictureFile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace tessaly {

SlotPanel::SlotPanel(ModeForm& form, QWidget* window)
    : m_form(form)
    , m_window(window)
{
}

void SlotPanel::LoadSlotFromDialog(CoverSlots& operations, int slot)
{
    QFileDialog dialog(m_window, QStringLiteral("Open Cover"));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(PictureFile::openFilter());
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted) {
        // A cancel reaches openCancelled, while an accepted but empty choice opens nothing and
        // reports nothing.
        operations.openCancelled();
        return;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.constFirst().isEmpty())
        operations.openFile(slot, chosen.constFirst());
}

void SlotPanel::SaveSlot(CoverSlots& operations, int slot)
{
    QFileDialog dialog(m_window, QStringLiteral("Save Cover"));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(PictureFile::saveFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        operations.save(slot, dialog.selectedFiles().constFirst());
    } catch (const RuntimeError& e) {
        // The warning joins "Error Saving.. ", the error's description, a space and its number.
        QMessageBox::warning(m_window, QStringLiteral("Tessaly"),
                             QStringLiteral("Error Saving.. ") + e.description + QLatin1Char(' ') +
                                 QString::number(e.number));
    }
}

void SlotPanel::setStatus(const QString& text)
{
    m_form.status->setText(text);
    // repaint draws at once instead of waiting for the event loop, so the text shows even while
    // the caller keeps the loop busy.
    m_form.status->repaint();
}

QString SlotPanel::slotCaption(int slot) const
{
    return (slot == 1 ? m_form.Cover1 : m_form.cover2)->text();
}

QString SlotPanel::coverTypeText() const
{
    return m_form.CoverType->currentText();
}

void SlotPanel::enableSlotButtons(int slot)
{
    // The inspect button stays off until the preview window exists.
    (slot == 1 ? m_form.Settings1 : m_form.settings2)->setEnabled(true);
    (slot == 1 ? m_form.print1 : m_form.print2)->setEnabled(true);
}

void SlotPanel::setInfoLine(int slot, const QString& text)
{
    (slot == 1 ? m_form.FileInfo1 : m_form.Fileinfo2)->setText(text);
}

QImage SlotPanel::slotPicture(int slot) const
{
    // The image handed back is whatever the display holds, or a null image if none was set.
    return (slot == 1 ? m_form.Image1 : m_form.Image2)->picture();
}

void SlotPanel::setSlotPicture(int slot, const QImage& picture)
{
    (slot == 1 ? m_form.Image1 : m_form.Image2)->setPicture(picture);
}

void SlotPanel::setCopiesText(const QString& text)
{
    m_form.Text1->setText(text);
}

void SlotPanel::setButtonEnabled(PrintButton button, bool enabled)
{
    // Any button other than print1 and print2 selects PrintBoth.
    PictureButton* target = button == PrintButton::print1   ? m_form.print1
                            : button == PrintButton::print2 ? m_form.print2
                                                            : m_form.PrintBoth;
    target->setEnabled(enabled);
    // Drawn at once, like the status line.
    target->repaint();
}

void SlotPanel::setCounterCaption(const QString& text)
{
    m_form.coversprinted->setText(text);
}

} // namespace tessaly
