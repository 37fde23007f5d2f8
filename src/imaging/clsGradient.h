#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QPaintDevice;
class QPainter;

namespace tessaly {

// Paints a paint device with a linear gradient by sweeping a long line across it one pixel at a
// time, each position drawn as a 1-pixel line in the next colour of a blend. Colours are packed
// (red in the low byte, then green, then blue).
class clsGradient {
public:
    // Stores the colour; a negative value whose low 31 bits are below 25 names a system colour
    // by its classic index and stores that colour instead.
    void setColor1(qint32 colour) { m_color1 = resolveColour(colour); }
    void setColor2(qint32 colour) { m_color2 = resolveColour(colour); }
    qint32 Color1() const { return m_color1; }
    qint32 Color2() const { return m_color2; }

    // Kept in 0 <= Angle < 360: 0 runs left to right, 90 bottom to top.
    void setAngle(float degrees) { m_angle = normalised(degrees); }
    float Angle() const { return m_angle; }

    // Paints the whole device; true when at least one line was drawn. A device of width or
    // height 0 or 1 is left as it is.
    bool Draw(QPaintDevice& target);

    // Sweeps the lines over a W x H area; returns twice the number of lines drawn.
    int SweepLines(QPainter& painter, int width, int height);

    // n colours (at least 2) from c1 to c2, first and last exact; returns their number.
    static int BlendColors(qint32 c1, qint32 c2, int steps, QList<qint32>& colours);

    // Turns p about c by t degrees, counter-clockwise on screen.
    static QPointF RotatePoint(QPointF centre, QPointF point, float degrees);

    // The system colour of a classic user-interface colour index (0..24), from the application
    // palette; black for an index outside the table.
    static qint32 systemColour(int index);

    // Told of a failure while drawing (title, description); the drawing ends.
    std::function<void(const QString& title, const QString& description)> onError;

    static float normalised(float degrees);

private:
    static qint32 resolveColour(qint32 colour);

    qint32 m_color1 = 0xFFFFD0;
    qint32 m_color2 = 0x400000;
    float m_angle = 315.0f;
};

} // namespace tessaly
