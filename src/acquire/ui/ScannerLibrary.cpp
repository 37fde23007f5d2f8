/*
 * Adapts SANE to the scanner window's two calls. Choosing a source uses SourceDialog and stores
 * the choice in both the shared library and the settings. Acquiring runs ScanDialog. A successful
 * scan's picture is kept until takeLastScan hands it over once, leaving it null.
 */
#include "acquire/ui/ScannerLibrary.h"

#include "acquire/SaneLibrary.h"
#include "acquire/SaneScanner.h"
#include "acquire/ScannerSource.h"
#include "acquire/ui/ScanDialog.h"
#include "acquire/ui/SourceDialog.h"
#include "base/RuntimeError.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QApplication>

#include <memory>
#include <utility>

namespace tessaly {

namespace {

// Looking for scanners may take a moment on a network.
QList<ScannerDevice> findDevices(SaneLibrary& sane)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor whether devices() returns or throws.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    return sane.devices();
}

} // namespace

ScannerLibrary::ScannerLibrary(SettingsFile& settings, TextReader texts)
    : m_settings(settings)
    , m_texts(std::move(texts))
{
}

void ScannerLibrary::TWAIN_SelectImageSource(QWidget* owner)
{
    SaneLibrary& sane = SaneLibrary::shared();
    const QList<ScannerDevice> devices = findDevices(sane);
    // The preselected device comes from pick, given the found devices, this run's choice and the
    // remembered setting.
    const QString current =
        ScannerSource::pick(devices, sane.chosenSource(), m_settings.read(SettingsKeys::ScannerSource));
    SourceDialog dialog(devices, current, owner, m_texts);
    // Cancelling, or choosing nothing, leaves both the shared choice and the setting unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    sane.setChosenSource(dialog.chosen());
    m_settings.write(SettingsKeys::ScannerSource, dialog.chosen());
}

qint16 ScannerLibrary::TWAIN_AcquireToFilename(QWidget* owner, const QString& path)
{
    SaneLibrary& sane = SaneLibrary::shared();
    const QString chosenThisRun = sane.chosenSource();
    const QString remembered = m_settings.read(SettingsKeys::ScannerSource);
    std::unique_ptr<SaneScanner> scanner;
    // The chosen device opens without a search for all of them; only a device that has gone
    // costs the search.
    try {
        // This run's choice wins over the remembered one; if it fails to open, the code falls
        // through to a search.
        const QString wanted = chosenThisRun.isEmpty() ? remembered : chosenThisRun;
        if (!wanted.isEmpty())
            scanner = std::make_unique<SaneScanner>(wanted);
    } catch (const RuntimeError&) {
    }
    if (!scanner)
        scanner = std::make_unique<SaneScanner>(ScannerSource::pick(findDevices(sane), chosenThisRun, remembered));
    // Cleared first so that a cancelled or failed scan never leaves an earlier picture for
    // takeLastScan.
    m_lastScan = QImage();
    ScanDialog dialog(*scanner, path, owner, m_texts);
    // 0 means written, 1 cancelled or closed, and 2 failed after the dialog showed the error.
    switch (dialog.exec()) {
    case QDialog::Accepted: m_lastScan = dialog.picture(); return 0;
    case ScanDialog::Failed: return 2;
    default: return 1;
    }
}

QImage ScannerLibrary::takeLastScan()
{
    return std::exchange(m_lastScan, QImage());
}

} // namespace tessaly
