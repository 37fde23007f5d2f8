/*
 * Turns typed measurements into calibration values, checks them, stores them per printer in
 * Settings.ini, and corrects rectangles with them. fromMeasurements throws when a value is wrong.
 * read gives no values when any key is missing, cannot be parsed or is out of range. store and
 * reset both rewrite the printer's whole section through writeSection, which throws when the file
 * cannot be written.
 */
#include "print/PrinterCalibration.h"

#include "base/Length.h"
#include "base/NumberText.h"
#include "base/RuntimeError.h"
#include "settings/CDS_CIni.h"

#include <cmath>

namespace tessaly {

namespace {

const QString OffsetX = QStringLiteral("OffsetXmm");
const QString OffsetY = QStringLiteral("OffsetYmm");
const QString ScaleX = QStringLiteral("ScaleX");
const QString ScaleY = QStringLiteral("ScaleY");

// Accepts a decimal comma as well as a point. A text that is not a number raises TypeMismatch,
// named after the field.
double typedNumber(const QString& text, const QString& field)
{
    const std::optional<double> value = NumberText::tryDecimal(text, NumberText::Comma::Decimal);
    if (!value)
        throw RuntimeError{Err::TypeMismatch, RuntimeError::describe(Err::TypeMismatch) + QStringLiteral(": ") + field};
    return *value;
}

void refuseUnless(bool plausible, const QString& field)
{
    if (!plausible)
        throw RuntimeError{Err::InvalidPropertyValue,
                           RuntimeError::describe(Err::InvalidPropertyValue) + QStringLiteral(": ") + field};
}

} // namespace

// Example: an offset of 2 mm (0.2 cm) and a scale of 1.01. Asking for x = 10 cm sends (10 − 0.2) /
// 1.01 ≈ 9.703, and 9.703 × 1.01 + 0.2 = 10.
QRectF PrinterCalibration::Values::corrected(const QRectF& cm) const
{
    // The printer maps an asked x to x * scale + offset; asking for (x - offset) / scale lands at x.
    const double dx = Length::mm(offsetXMm).toCm(), dy = Length::mm(offsetYMm).toCm();
    // Widths and heights are divided by the scale only, because an offset moves a rectangle
    // without changing its size.
    return QRectF((cm.left() - dx) / scaleX, (cm.top() - dy) / scaleY, cm.width() / scaleX, cm.height() / scaleY);
}

PrinterCalibration::PrinterCalibration(QString settingsPath)
    : m_path(std::move(settingsPath))
{
}

PrinterCalibration::Values PrinterCalibration::fromMeasurements(const QString& offsetXMm, const QString& offsetYMm,
                                                                const QString& acrossCm, const QString& downCm)
{
    const QString fields[] = {QStringLiteral("offset across (mm)"), QStringLiteral("offset down (mm)"),
                              QStringLiteral("line across (cm)"), QStringLiteral("line down (cm)")};
    Values values;
    values.offsetXMm = typedNumber(offsetXMm, fields[0]);
    values.offsetYMm = typedNumber(offsetYMm, fields[1]);
    const double across = typedNumber(acrossCm, fields[2]);
    const double down = typedNumber(downCm, fields[3]);
    // All four texts are parsed before any range check, so a non-number anywhere is reported
    // before an out-of-range value.
    refuseUnless(std::abs(values.offsetXMm) <= MaxOffsetMm, fields[0]);
    refuseUnless(std::abs(values.offsetYMm) <= MaxOffsetMm, fields[1]);
    refuseUnless(std::abs(across - LineCm) <= MaxLineErrorCm, fields[2]);
    refuseUnless(std::abs(down - LineCm) <= MaxLineErrorCm, fields[3]);
    // Example: a line measured at 15.3 cm gives 15.3 / 15 = 1.02. The accepted lines of 14.25 to
    // 15.75 cm give scales from 0.95 to 1.05.
    values.scaleX = across / LineCm;
    values.scaleY = down / LineCm;
    return values;
}

// A printer named Office gets the section "Calibration Office".
QString PrinterCalibration::section(const QString& printer)
{
    return QStringLiteral("Calibration ") + printer;
}

std::optional<PrinterCalibration::Values> PrinterCalibration::read(const QString& printer)
{
    CDS_CIni ini;
    ini.setFilename(m_path);
    double numbers[4];
    const QString keys[] = {OffsetX, OffsetY, ScaleX, ScaleY};
    for (int i = 0; i < 4; ++i) {
        QString text;
        const std::optional<double> number =
            ini.ReadValue(section(printer), keys[i], text) ? NumberText::tryDecimal(text) : std::nullopt;
        // Values edited by hand into nonsense are not applied: the page prints as uncalibrated.
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    const Values values{numbers[0], numbers[1], numbers[2], numbers[3]};
    // Applies the same limits as fromMeasurements, with each scale turned back into a line length.
    // A scale of 1.06 means 15.9 cm, which is 0.9 cm off, so it is rejected.
    if (std::abs(values.offsetXMm) > MaxOffsetMm || std::abs(values.offsetYMm) > MaxOffsetMm ||
        std::abs(values.scaleX * LineCm - LineCm) > MaxLineErrorCm ||
        std::abs(values.scaleY * LineCm - LineCm) > MaxLineErrorCm)
        return std::nullopt;
    return values;
}

void PrinterCalibration::store(const QString& printer, const Values& values)
{
    // Ten significant digits, so read gets back nearly the exact computed values.
    writeSection(printer, {OffsetX, OffsetY, ScaleX, ScaleY},
                 {QString::number(values.offsetXMm, 'g', 10), QString::number(values.offsetYMm, 'g', 10),
                  QString::number(values.scaleX, 'g', 10), QString::number(values.scaleY, 'g', 10)});
}

void PrinterCalibration::reset(const QString& printer)
{
    // Writes the section with no keys, so read afterwards finds none and returns no values.
    writeSection(printer, {}, {});
}

void PrinterCalibration::writeSection(const QString& printer, const QStringList& keys, const QStringList& texts)
{
    CDS_CIni ini;
    ini.setFilename(m_path);
    if (!ini.WriteSection(section(printer), keys, texts))
        throw RuntimeError{Err::PathFileAccess, RuntimeError::describe(Err::PathFileAccess) + QStringLiteral(": ") +
                                                    m_path + QStringLiteral(": ") + ini.LastErrorDescription()};
}

} // namespace tessaly
