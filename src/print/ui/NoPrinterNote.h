#pragma once

#include "settings/WindowTexts.h"

#include <QLabel>

namespace tessaly {

// Says, above a sheet shown where the system has no printer, that the sheet is an export's and how
// to get a printer.
class NoPrinterNote : public QLabel {
    Q_OBJECT
public:
    NoPrinterNote(const TextReader& texts, QWidget* parent);
};

} // namespace tessaly
