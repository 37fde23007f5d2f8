#include "app/ui/DocumentView.h"

#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "settings/LanguageText.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "ui/RuntimeLabels.h"

#include <QAction>
#include <QLabel>

namespace tessaly {

DocumentView::DocumentView(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_form(context.form)
    , m_document(context.document)
{
    const ModeForm& form = m_form;
    const CoverDocument& document = m_document;
    connect(&document, &CoverDocument::pictureChanged, this, [this](int slot) {
        PictureDisplay& display = *m_form.slot(slot).image;
        display.setPicture(m_document.picture(slot));
        display.setFramed(m_document.framed(slot));
        updateActions();
    });
    connect(&document, &CoverDocument::infoLineChanged, this, [this](int slot) {
        m_form.slot(slot).info->setText(m_document.infoLine(slot));
    });
    // A cover of one slot shows nothing of slot 2: no shrunken box, no line of a picture left there.
    connect(&document, &CoverDocument::layoutChanged, this, [this] {
        const ModeForm::SlotControls second = m_form.slot(2);
        for (QWidget* control : std::initializer_list<QWidget*>{second.image, second.caption, second.info,
                                                                 second.settings, second.inspect, second.print})
            control->setVisible(m_document.slotCount() == 2);
        showFaces();
        updateActions();
    });
    connect(&document, &CoverDocument::captionsChanged, this, [this] {
        m_form.Cover1->setText(m_document.caption(1));
        m_form.cover2->setText(m_document.caption(2));
    });
    connect(&document, &CoverDocument::templateChanged, this, &DocumentView::updateActions);
    connect(&document, &CoverDocument::coverTypeChanged, this, [this] {
        const std::optional<CoverFamily> family = m_document.family();
        m_form.DType->setText(family ? CoverCatalogue::familyName(*family) : QString());
        updateActions();
    });
    connect(&document, &CoverDocument::textsChanged, this, &DocumentView::showTexts);
    showFaces();
    updateActions();

    // Long operations block the window; the status text is painted at once so it shows meanwhile.
    QLabel& status = *form.status;
    const ProgramFolder& folder = context.folder;
    RuntimeLabels::show(status, context.status.text().isEmpty() ? status.text() : context.status.text(),
                        LanguageText(folder));
    connect(&context.status, &StatusLine::changed, this, [&status, &folder](const QString& text) {
        RuntimeLabels::show(status, text, LanguageText(folder));
        status.repaint();
    });
}

// The face borders over each slot picture. The picture is stretched to its box on screen as it is
// to the slot on paper (the box's width stands for the slot's w), so fractions of the slot land on
// the same places of the picture whatever the box's own proportions.
void DocumentView::showFaces()
{
    for (int slot : {1, 2}) {
        const SlotLayout& size = m_document.layout().slot(slot);
        QList<QRectF> boxes, circles;
        if (size.w.length() && size.h.length()) {
            const Length w = *size.w.length();
            const Length h = *size.h.length();
            for (const CoverFace& face : m_document.faces(slot)) {
                boxes << CoverFaces::fractionOf(face.box, w, h);
                if (face.kind == FaceKind::Disc) {
                    circles << CoverFaces::fractionOf(face.box, w, h);
                    if (face.hubHole > Length())
                        circles << CoverFaces::fractionOf(CoverFaces::hubBox(face), w, h);
                }
            }
        }
        m_form.slot(slot).image->setFaceGuides(boxes, circles);
        showTexts(slot);
    }
}

// The slot's text over its picture, where printing puts it on the slot.
void DocumentView::showTexts(int slot)
{
    QList<PictureDisplay::ShownText> shown;
    const SlotLayout& size = m_document.layout().slot(slot);
    for (const PlacedText& placed : m_document.textsInSlot(slot)) {
        const SlotGeometry& box = placed.onSheet;
        shown.append({placed.item, box.toCm().size(), CoverFaces::fractionOf(box, *size.w.length(), *size.h.length())});
    }
    m_form.slot(slot).image->setTexts(shown);
}

void DocumentView::setPrinting(bool printing)
{
    m_printing = printing;
    updateActions();
    // The job blocks the window, so the buttons are painted now, not when it is over.
    for (QWidget* button : std::initializer_list<QWidget*>{m_form.print1, m_form.print2, m_form.PrintBoth})
        button->repaint();
}

// A slot's settings and print buttons are offered once a picture has been opened into it, its
// inspect button while it holds any picture; slot 2 of a cover with one slot is never printed on its own. A template of one cover leaves slot 2 and PrintBoth off altogether,
// until another layout takes its place.
void DocumentView::updateActions()
{
    const bool oneCoverTemplate = !m_document.templateName().isEmpty() && m_document.slotCount() == 1;
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls c = m_form.slot(slot);
        const bool slotOff = slot == 2 && oneCoverTemplate;
        const bool offered = m_document.pictureOpened(slot) && !slotOff;
        c.settings->setEnabled(offered);
        c.inspect->setEnabled(m_document.hasPicture(slot) && !slotOff);
        c.print->setEnabled(offered && slot <= m_document.slotCount() && !m_printing);
    }
    const bool printBoth = !m_printing && !oneCoverTemplate;
    m_form.PrintBoth->setEnabled(printBoth);
    m_form.PrintBothEntry->setEnabled(printBoth);
}

} // namespace tessaly
