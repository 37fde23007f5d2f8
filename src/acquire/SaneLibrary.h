#pragma once

#include <QList>
#include <QString>

namespace tessaly {

// One scanner as SANE reports it.
struct ScannerDevice {
    QString name;   // what sane_open takes, e.g. "test:0"
    QString vendor;
    QString model;
    QString type;
};

// SANE is process-wide state: it is initialised once, on the first use in a run, and closed
// when the application object goes, still inside main: backends unload their libraries and
// stop their threads then, not during static destruction, where they would race with other
// libraries' destructors. Windows come and go; this stays, together with the source chosen
// in this run.
class SaneLibrary {
public:
    // Initialises SANE on the first call. Throws RuntimeError 68 when SANE cannot start.
    static SaneLibrary& shared();

    // Closes SANE now if it is open; no device may be open or scanning. A later shared()
    // opens it again.
    static void close();

    // Every device SANE finds now, local and over the network.
    QList<ScannerDevice> devices();

    // The source chosen in this run, "" before any choice.
    const QString& chosenSource() const { return m_chosen; }
    void setChosenSource(const QString& name) { m_chosen = name; }

    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;

private:
    SaneLibrary() = default;
    static SaneLibrary& instance();
    // Without an application object nothing closes SANE earlier.
    ~SaneLibrary();
    void open();
    void exit();

    bool m_open = false;
    QString m_chosen;
};

} // namespace tessaly
