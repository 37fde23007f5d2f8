#include "imaging/ui/AdjustController.h"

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
    struct Opening {
        const char* entry;
        int slot;
        AdjustEffect effect;
    };
    for (const Opening& o : {Opening{"Brightness", 1, AdjustEffect::Brightness},
                             Opening{"contrast", 1, AdjustEffect::Contrast},
                             Opening{"Colour", 1, AdjustEffect::Colour},
                             Opening{"Brightness2", 2, AdjustEffect::Brightness},
                             Opening{"contrast2", 2, AdjustEffect::Contrast},
                             Opening{"Colour2", 2, AdjustEffect::Colour}})
        connectEntry(o.entry, [this, o] { open(o.slot, o.effect); });
    connectEntry("RotateCW", [this] { rotate(1, Turn::Clockwise); });
    connectEntry("RotateCCW", [this] { rotate(1, Turn::Anticlockwise); });
    connectEntry("RotateCW2", [this] { rotate(2, Turn::Clockwise); });
    connectEntry("RotateCCW2", [this] { rotate(2, Turn::Anticlockwise); });
}

void AdjustController::connectEntry(const char* name, std::function<void()> command)
{
    QAction* entry = m_context.window.findChild<QAction*>(QLatin1String(name));
    if (!entry)
        return;
    entry->setEnabled(true);
    connect(entry, &QAction::triggered, this, std::move(command));
}

Adjust* AdjustController::open(int slot, AdjustEffect effect)
{
    if (!LanguageText(m_context.folder).hasLanguage())
        return nullptr;
    // The entries are reachable only once a picture is in; a slot emptied meanwhile offers nothing.
    if (!m_context.document.hasPicture(slot))
        return nullptr;
    const QWidget* image =
        m_context.window.findChild<QWidget*>(slot == 1 ? QStringLiteral("Image1") : QStringLiteral("Image2"));
    Adjust::Request request;
    request.slot = slot;
    request.effect = effect;
    request.slotSize = image ? image->size() : QSize();
    request.family = m_context.document.family().value_or(CoverFamily::DVD);
    auto* dialog = new Adjust(m_context.document, m_context.status, m_context.settings, m_text, request,
                              &m_context.window);
    dialog->show();
    m_context.window.hide();
    return dialog;
}

void AdjustController::rotate(int slot, modRotate::Turn turn)
{
    modRotate::RotateSlot(m_context.document, m_context.status, slot, turn,
                          [] { QApplication::processEvents(); });
}

} // namespace tessaly
