/*
 * A modal dialog with one radio button per export choice. ask builds it, runs it and returns the
 * checked choice, or nullopt when the user cancels. A button is enabled only where
 * ExportChoice::offered allows it for the pictures present. The button matching offer.preselected
 * starts checked.
 */
#include "print/ui/ExportPdfDialog.h"

#include "settings/WindowTexts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaly {

ExportPdfDialog::ExportPdfDialog(const Offer& offer, const TextReader& texts,
                                 QWidget* parent)
    : QDialog(parent)
{
    const auto text = [&texts](const char* key, const char* english) {
        return WindowTexts::orDefault(texts, QLatin1String(key), QString::fromUtf8(english));
    };
    setObjectName(QStringLiteral("ExportPdfDialog"));
    // The title drops the ellipsis character (U+2026) that the menu entry's text carries.
    setWindowTitle(text("ExportPdf", "Export PDF…").remove(QChar(0x2026)));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(text("ExportWhat", "What Should The PDF Hold?"), this);
    question->setObjectName(QStringLiteral("ExportWhat"));
    layout->addWidget(question);

    // Builds one radio button, stores it in the given member and adds it to the column. All four
    // share this dialog as parent, so checking one unchecks the others.
    const auto option = [&](QRadioButton*& member, const char* name, const QString& caption, ExportChoice::Pages pages) {
        member = new QRadioButton(caption, this);
        member->setObjectName(QLatin1String(name));
        member->setEnabled(ExportChoice::offered(pages, offer.picture1, offer.picture2));
        member->setChecked(pages == offer.preselected);
        layout->addWidget(member);
    };
    const auto withCaption = [](const QString& choice, const QString& caption) {
        // With the caption "Blue" the text reads "Slot 1 Only (Blue)"; an empty caption leaves the
        // choice text alone.
        return caption.isEmpty() ? choice : choice + QStringLiteral(" (") + caption + QLatin1Char(')');
    };
    option(ExportSlot1, "ExportSlot1", withCaption(text("ExportSlot1", "Slot 1 Only"), offer.caption1),
           ExportChoice::Slot1);
    option(ExportSlot2, "ExportSlot2", withCaption(text("ExportSlot2", "Slot 2 Only"), offer.caption2),
           ExportChoice::Slot2);
    option(ExportBoth, "ExportBoth", text("ExportBoth", "Both Slots On One Sheet, As Printed"),
           ExportChoice::BothOnOneSheet);
    option(ExportPerSlot, "ExportPerSlot", text("ExportPerSlot", "One Page Per Slot"), ExportChoice::PagePerSlot);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("OK", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Cancel", "Cancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog keeps exactly the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Any state in which none of the other three is checked counts as both on one sheet, even when
// nothing is checked at all.
ExportChoice::Pages ExportPdfDialog::chosen() const
{
    if (ExportSlot1->isChecked())
        return ExportChoice::Slot1;
    if (ExportSlot2->isChecked())
        return ExportChoice::Slot2;
    if (ExportPerSlot->isChecked())
        return ExportChoice::PagePerSlot;
    return ExportChoice::BothOnOneSheet;
}

std::optional<ExportChoice::Pages> ExportPdfDialog::ask(const Offer& offer,
                                                        const TextReader& texts,
                                                        QWidget* parent)
{
    ExportPdfDialog dialog(offer, texts, parent);
    // Closing the window counts as cancelling, as the Cancel button does.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace tessaly
