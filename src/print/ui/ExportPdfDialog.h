#pragma once

#include "print/ExportChoice.h"
#include "settings/TextReader.h"

#include <QDialog>

#include <optional>

class QRadioButton;

namespace tessaly {

// Asks what "Export PDF…" writes: one slot, both on one sheet, or one page per slot.
class ExportPdfDialog : public QDialog {
    Q_OBJECT
public:
    struct Offer {
        QString caption1; // `Cover1`
        QString caption2; // `cover2`
        bool picture1 = false;
        bool picture2 = false;
        ExportChoice::Pages preselected = ExportChoice::BothOnOneSheet;
    };

    // texts gives a language's text for a key, empty where the English text stands.
    ExportPdfDialog(const Offer& offer, const TextReader& texts, QWidget* parent);

    ExportChoice::Pages chosen() const;
    // Shows the question; nullopt when the user cancels.
    static std::optional<ExportChoice::Pages> ask(const Offer& offer,
                                                  const TextReader& texts,
                                                  QWidget* parent);

    QRadioButton* ExportSlot1;
    QRadioButton* ExportSlot2;
    QRadioButton* ExportBoth;
    QRadioButton* ExportPerSlot;
};

} // namespace tessaly
