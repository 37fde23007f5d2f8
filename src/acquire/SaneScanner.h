#pragma once

#include "acquire/ScanStreamReader.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaly {

class ScanWorkerProcess;

// A rectangle of the scanner bed in the device's own unit (millimetres for nearly every device).
struct ScanArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const ScanArea&) const = default;
};

// One opened SANE device: its options and a scan into a picture. The options are read from the
// device each time, since setting one may change what the others offer. The scan itself runs in
// the scanning program (tessaly-scan): backends end their reading threads by cancelling them
// anywhere, even inside malloc, and a lock left taken that way dies with that process instead
// of hanging this one.
class SaneScanner {
public:
    // Throws RuntimeError 68 when the device cannot be opened.
    explicit SaneScanner(const QString& deviceName);
    ~SaneScanner();
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    // The colour and grey modes the device offers, in its own words ("Color", "Gray").
    QStringList modes() const;
    QString mode() const;
    void setMode(const QString& mode);

    // Resolutions in dpi: the device's list, or the usual steps within its range.
    QList<int> resolutions() const;
    int resolution() const;
    void setResolution(int dpi);

    // The whole bed and the part of it to scan; the unit is "mm" or "px" as the device says.
    ScanArea bed() const;
    ScanArea area() const;
    void setArea(const ScanArea& area);
    QString areaUnit() const;

    // Any other option by name: "true"/"false", a number or a text. Throws RuntimeError 13
    // for a value of the wrong kind and 9 for an unknown option.
    void setOption(const QString& name, const QString& value);

    // Scans one picture (Format_RGB32), reporting bytes read against the bytes expected (0 when
    // the device cannot tell, as hand scanners). Empty when cancelled; throws RuntimeError 57
    // when the device fails or goes away.
    using Progress = ScanStreamReader::Progress;
    std::optional<QImage> scan(const Progress& progress = {});

    // Stops a running scan; safe from any thread.
    void cancel();

private:
    struct Option;
    std::optional<Option> option(const char* name) const;
    double number(const Option& option) const;
    // Sets an option from its text form and records it for the scanning program.
    void set(const char* name, const std::string& text);
    // Opens the device again after a scan, with the settings made so far.
    void reopen();

    QString m_device;
    void* m_handle = nullptr;
    // Every setting made, in order: the scanning program opens the device afresh.
    std::vector<std::pair<std::string, std::string>> m_settings;
    std::atomic<bool> m_cancelled = false;
    // The running scan's program, for cancel() from another thread.
    std::mutex m_workerLock;
    ScanWorkerProcess* m_worker = nullptr;
};

} // namespace tessaly
