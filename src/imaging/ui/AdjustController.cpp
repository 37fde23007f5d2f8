/*
 * Wires the five picture entries of both slots to commands. Brightness, Contrast and Colour open
 * an Adjust dialog while hiding the main window. The two Rotate entries turn the slot's picture
 * through RotateSlot. The default text reader builds a LanguageText from the folder for every key.
 */
#include "imaging/ui/AdjustController.h"

#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "ui/PictureDisplay.h"
#include "document/CoverDocument.h"
#include "document/RotateSlot.h"
#include "imaging/ui/Adjust.h"
#include "settings/LanguageText.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>

namespace tessaly {

AdjustController::AdjustController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_text([&folder = context.folder](const QString& key) { return LanguageText(folder).text(key); })
{
    using modRotate::Turn;
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls c = context.form.slot(slot);
        // Each lambda captures the slot by value, so every entry keeps its own slot number.
        offerEntry(c.brightness, this, [this, slot] { open(slot, AdjustEffect::Brightness); });
        offerEntry(c.contrast, this, [this, slot] { open(slot, AdjustEffect::Contrast); });
        offerEntry(c.colour, this, [this, slot] { open(slot, AdjustEffect::Colour); });
        offerEntry(c.rotateCW, this, [this, slot] { rotate(slot, Turn::Clockwise); });
        offerEntry(c.rotateCCW, this, [this, slot] { rotate(slot, Turn::Anticlockwise); });
    }
}

Adjust* AdjustController::open(int slot, AdjustEffect effect)
{
    if (!LanguageText(m_context.folder).hasLanguage())
        return nullptr;
    // The entries are reachable only once a picture is in; a slot emptied meanwhile offers nothing.
    if (!m_context.document.hasPicture(slot))
        return nullptr;
    Adjust::Request request;
    request.slot = slot;
    request.effect = effect;
    // The adjust preview keeps the proportions of the slot as the main window shows it.
    request.slotSize = m_context.form.slot(slot).image->size();
    // A document without a family lays the dialog out as DVD.
    request.family = m_context.document.family().value_or(CoverFamily::DVD);
    auto* dialog = new Adjust(m_context.document, m_context.status, m_context.settings, m_text, request,
                              &m_context.window);
    dialog->show();
    // The main window hides only after the dialog is shown; the dialog's closeEvent shows it
    // again.
    m_context.window.hide();
    return dialog;
}

void AdjustController::rotate(int slot, modRotate::Turn turn)
{
    // Hands RotateSlot a callback that runs pending Qt events each time it is called.
    modRotate::RotateSlot(m_context.document, m_context.status, slot, turn,
                          [] { QApplication::processEvents(); });
}

} // namespace tessaly
