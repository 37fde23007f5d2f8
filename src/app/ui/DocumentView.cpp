#include "app/ui/DocumentView.h"

#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "ui/Controls.h"
#include "ui/ModeContext.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "settings/LanguageText.h"
#include "ui/RuntimeLabels.h"
#include "catalogue/CoverCatalogue.h"

#include <QLabel>
#include <QMainWindow>

namespace tessaly {

DocumentView::DocumentView(const ModeContext& context, QObject* parent)
    : QObject(parent)
{
    CoverDocument& document = context.document;
    QMainWindow& w = context.window;
    const auto bySlot = [&w](int slot, const char* one, const char* two) -> QWidget& {
        return control<QWidget>(w, slot == 1 ? one : two);
    };

    connect(&document, &CoverDocument::pictureChanged, this, [&document, bySlot](int slot) {
        auto& display = static_cast<PictureDisplay&>(bySlot(slot, "Image1", "Image2"));
        display.setPicture(document.picture(slot));
        display.setFramed(document.framed(slot));
    });
    connect(&document, &CoverDocument::infoLineChanged, this, [&document, bySlot](int slot) {
        static_cast<QLabel&>(bySlot(slot, "FileInfo1", "Fileinfo2")).setText(document.infoLine(slot));
    });
    // The inspect buttons follow the pictures themselves (the preview controller offers them).
    // Slot 2 of a cover with one slot is never printed on its own.
    const auto showButtons = [&document, bySlot](int slot) {
        const bool on = document.buttonsEnabled(slot);
        bySlot(slot, "Settings1", "settings2").setEnabled(on);
        bySlot(slot, "print1", "print2").setEnabled(on && slot <= document.slotCount());
    };
    connect(&document, &CoverDocument::buttonsChanged, this, showButtons);
    // A cover of one slot shows nothing of slot 2: no shrunken box, no line of a picture left there.
    connect(&document, &CoverDocument::layoutChanged, this, [&document, &w, showButtons] {
        showButtons(2);
        for (const char* name : {"Image2", "cover2", "Fileinfo2", "settings2", "inspect2", "print2"})
            control<QWidget>(w, name).setVisible(document.slotCount() == 2);
    });
    connect(&document, &CoverDocument::captionsChanged, this, [&document, &w] {
        control<QLabel>(w, "Cover1").setText(document.caption(1));
        control<QLabel>(w, "cover2").setText(document.caption(2));
    });
    connect(&document, &CoverDocument::coverTypeChanged, this,
            [&document, &w] {
                const std::optional<CoverFamily> family = document.family();
                control<QLabel>(w, "DType").setText(family ? CoverCatalogue::familyName(*family) : QString());
            });

    // Long operations block the window; the status text is painted at once so it shows meanwhile.
    auto& status = control<QLabel>(w, "status");
    const ProgramFolder& folder = context.folder;
    RuntimeLabels::show(status, context.status.text().isEmpty() ? status.text() : context.status.text(),
                        LanguageText(folder));
    connect(&context.status, &StatusLine::changed, this, [&status, &folder](const QString& text) {
        RuntimeLabels::show(status, text, LanguageText(folder));
        status.repaint();
    });
}

} // namespace tessaly
