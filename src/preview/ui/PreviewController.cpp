/*
 * Opens the preview window from either slot's inspect button and the zoom window from a click on
 * the preview. Each window is made when none is open and reused otherwise. The windows are
 * parentless top-level widgets that delete themselves on close, tracked through QPointers so a
 * closed one reads as null. Opening the zoom closes the preview.
 */
#include "preview/ui/PreviewController.h"

#include "document/CoverDocument.h"
#include "base/ProgramFolder.h"
#include "ui/ModeForm.h"
#include "ui/PictureDisplay.h"
#include "ui/PictureButton.h"
#include "ui/WindowLook.h"
#include "preview/ui/PreviewWindow.h"
#include "preview/ui/ZoomWindow.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QLabel>
#include <QMainWindow>

#include <memory>

namespace tessaly {

namespace {

// A window that was closed is gone for good, even while its deletion is still pending.
template <typename W>
bool isOpen(const QPointer<W>& window)
{
    return window && window->isVisible();
}

} // namespace

PreviewController::PreviewController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    // Slots 1 and 2 each get their own handler, which captures the slot number.
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls c = context.form.slot(slot);
        connect(c.inspect, &PictureButton::clicked, this, [this, slot] { openPreview(slot); });
    }
}

PreviewController::~PreviewController()
{
    // Nothing outlives the main window.
    delete m_preview.data();
    delete m_zoom.data();
}

InspectX* PreviewController::preview() const
{
    return isOpen(m_preview) ? m_preview.data() : nullptr;
}

InspectXClose* PreviewController::zoom() const
{
    return isOpen(m_zoom) ? m_zoom.data() : nullptr;
}

void PreviewController::openPreview(int slot)
{
    // An empty slot opens nothing.
    if (!m_context.document.hasPicture(slot))
        return;
    // Only a new window is centred, so a reused one stays where it was moved.
    const bool fresh = !isOpen(m_preview);
    if (fresh) {
        m_preview = new InspectX(OptionSettings::topmost(m_context.settings), languageTexts());
        // Connected once per window, so a reused preview never sends the request twice.
        connect(m_preview, &InspectX::zoomRequested, this, &PreviewController::openZoom);
    }
    m_preview->fill(m_context.document.picture(slot), m_context.form.slot(slot).image->size(),
                    m_context.document.caption(slot), m_context.document.framed(slot));
    if (fresh)
        WindowLook::centreOnScreen(m_preview);
    m_preview->showNormal();
    m_preview->raise();
}

void PreviewController::openZoom(const QImage& picture, const QString& caption, QSize outerSize)
{
    const bool fresh = !isOpen(m_zoom);
    if (fresh)
        m_zoom = new InspectXClose(OptionSettings::topmost(m_context.settings));
    m_zoom->fill(picture, caption, outerSize);
    if (fresh)
        WindowLook::centreOnScreen(m_zoom);
    m_zoom->showNormal();
    m_zoom->raise();
    // The preview deletes itself on close, so the next inspect builds a new one.
    if (m_preview)
        m_preview->close();
}

// The current language's texts, read when a window loads; none when no language is set.
TextReader PreviewController::languageTexts() const
{
    const LanguageText language(m_context.folder);
    // An empty TextReader leaves the preview's tool tips unset.
    return language.hasLanguage() ? TextReader(language) : TextReader();
}

} // namespace tessaly
