#pragma once

#include "settings/WindowTexts.h"

#include <QImage>
#include <QString>

class QWidget;

namespace tessaly {

class SettingsFile;

// The scanner library of the scanner window, over SANE: choosing the source and scanning
// into a file, with the results the window relies on.
class ScannerLibrary {
public:
    explicit ScannerLibrary(SettingsFile& settings, TextReader texts = {});

    // Shows the source dialog; the choice holds for the rest of the run and is remembered in
    // the settings. Throws RuntimeError 68 when SANE finds no scanner.
    void TWAIN_SelectImageSource(QWidget* owner);

    // Shows the scan dialog and scans into `path` as a Windows bitmap: 0 when a picture was
    // written, 1 when cancelled, 2 when the scan failed (the dialog has said why). Throws
    // RuntimeError 68 when there is no scanner to scan with.
    qint16 TWAIN_AcquireToFilename(QWidget* owner, const QString& path);

    // The picture the last successful TWAIN_AcquireToFilename wrote, handed over once, so the
    // caller need not read the file back; null when there is none.
    QImage takeLastScan();

private:
    SettingsFile& m_settings;
    TextReader m_texts;
    QImage m_lastScan;
};

} // namespace tessaly
