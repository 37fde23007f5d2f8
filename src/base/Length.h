#pragma once

namespace tessaly {

// A length on paper, kept in centimetres, the unit the layouts are written in. Every change of
// unit goes through here, so the factors between units stand in one place.
class Length {
public:
    constexpr Length() = default;

    static constexpr Length cm(double value) { return Length(value); }
    static constexpr Length mm(double value) { return Length(value / MmPerCm); }
    static constexpr Length inches(double value) { return Length(value * CmPerInch); }
    static constexpr Length points(double value) { return Length(value / PointsPerInch * CmPerInch); }
    // A length a device of this resolution (dots per inch) draws as so many pixels.
    static constexpr Length devicePixels(double pixels, double dpi) { return Length(pixels / dpi * CmPerInch); }

    constexpr double toCm() const { return m_cm; }
    constexpr double toMm() const { return m_cm * MmPerCm; }
    constexpr double toInches() const { return m_cm / CmPerInch; }
    constexpr double toPoints() const { return m_cm / CmPerInch * PointsPerInch; }
    // Pixels of a device of this resolution, unrounded: the caller decides how a part pixel counts.
    constexpr double toDevicePixels(double dpi) const { return m_cm * dotsPerCm(dpi); }
    // Device pixels in one centimetre at a resolution in dots per inch.
    static constexpr double dotsPerCm(double dpi) { return dpi / CmPerInch; }

    constexpr Length operator-() const { return Length(-m_cm); }
    constexpr Length& operator+=(Length other)
    {
        m_cm += other.m_cm;
        return *this;
    }
    constexpr Length& operator-=(Length other)
    {
        m_cm -= other.m_cm;
        return *this;
    }
    friend constexpr Length operator+(Length a, Length b) { return a += b; }
    friend constexpr Length operator-(Length a, Length b) { return a -= b; }
    friend constexpr Length operator*(Length a, double factor) { return Length(a.m_cm * factor); }
    friend constexpr Length operator*(double factor, Length a) { return a * factor; }
    friend constexpr Length operator/(Length a, double divisor) { return Length(a.m_cm / divisor); }
    friend constexpr double operator/(Length a, Length b) { return a.m_cm / b.m_cm; }

    friend constexpr bool operator==(Length a, Length b) { return a.m_cm == b.m_cm; }
    friend constexpr bool operator!=(Length a, Length b) { return a.m_cm != b.m_cm; }
    friend constexpr bool operator<(Length a, Length b) { return a.m_cm < b.m_cm; }
    friend constexpr bool operator<=(Length a, Length b) { return a.m_cm <= b.m_cm; }
    friend constexpr bool operator>(Length a, Length b) { return a.m_cm > b.m_cm; }
    friend constexpr bool operator>=(Length a, Length b) { return a.m_cm >= b.m_cm; }

private:
    static constexpr double CmPerInch = 2.54;
    static constexpr double MmPerCm = 10;
    static constexpr double PointsPerInch = 72;

    explicit constexpr Length(double cm)
        : m_cm(cm)
    {
    }

    double m_cm = 0;
};

} // namespace tessaly
