#pragma once

#include "acquire/SaneLibrary.h"
#include "settings/WindowTexts.h"

#include <QDialog>

class QListWidget;

namespace tessaly {

// Lists the scanners SANE found (vendor, model, name) and returns the one picked.
class SourceDialog : public QDialog {
    Q_OBJECT
public:
    SourceDialog(const QList<ScannerDevice>& devices, const QString& current, QWidget* parent,
                 const TextReader& texts = {});

    // The device name of the picked entry, "" when none is picked.
    QString chosen() const;

    QListWidget* Sources;
};

} // namespace tessaly
