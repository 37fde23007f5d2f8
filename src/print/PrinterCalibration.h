#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// How far one printer places its page off and how much it stretches it, as measured by the user on
// a printed calibration sheet. Kept per printer in Settings.ini, a section per printer name.
class PrinterCalibration {
public:
    struct Values {
        double offsetXMm = 0; // positive: the page lands further right than asked
        double offsetYMm = 0; // positive: further down
        double scaleX = 1;    // printed length / asked length, across
        double scaleY = 1;    // down

        // Where a rectangle asked for in centimetres must be asked for so it lands where it should.
        QRectF corrected(const QRectF& cm) const;
        bool operator==(const Values&) const = default;
    };

    // Length of the calibration sheet's two measuring lines.
    static constexpr double LineCm = 15.0;
    // Beyond these a value is a typing or measuring slip, not a printer's fault.
    static constexpr double MaxOffsetMm = 10.0;
    static constexpr double MaxLineErrorCm = 0.75;

    explicit PrinterCalibration(QString settingsPath);

    // Values from what the user typed: offsets in millimetres, the lines in centimetres, decimal
    // point or comma. Throws RuntimeError 13 naming the field for a text that is no number, and
    // 380 "Invalid property value" naming the field for an absurd one.
    static Values fromMeasurements(const QString& offsetXMm, const QString& offsetYMm,
                                   const QString& acrossCm, const QString& downCm);

    // The stored values of a printer; none when it was never calibrated or was reset.
    std::optional<Values> read(const QString& printer);
    // Both throw RuntimeError 75 naming the settings file when it cannot be written.
    void store(const QString& printer, const Values& values);
    void reset(const QString& printer);

    static QString section(const QString& printer);

private:
    void writeSection(const QString& printer, const QStringList& keys, const QStringList& texts);

    QString m_path;
};

} // namespace tessaly
