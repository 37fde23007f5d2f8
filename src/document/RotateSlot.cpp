#include "document/RotateSlot.h"

#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "document/CoverDocument.h"
#include "document/StatusLine.h"

#include <QRegularExpression>

namespace tessaly::modRotate {

namespace {

// "800x600  24bit" turned is "600x800  24bit"; a line switched off stays empty.
QString turnedInfoLine(const QString& line)
{
    static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)"));
    QString turned = line;
    return turned.replace(size, QStringLiteral("\\2x\\1"));
}

} // namespace

void RotateSlot(CoverDocument& document, StatusLine& status, int slot, Turn turn,
                const std::function<void()>& letEventsRun)
{
    status.setText(StatusText::status(turn == Turn::Clockwise ? QStringLiteral("Rotating 90 Degrees CW")
                                                              : QStringLiteral("Rotating 90 Degrees CCW")));
    if (letEventsRun)
        letEventsRun();
    try {
        // Taken after the events ran: a picture that arrived meanwhile is the one turned, not lost.
        const QImage source = document.picture(slot);
        if (source.isNull()) {
            status.setText(StatusText::Ready);
            return;
        }
        const QImage turned = RotatePicture(source, turn);
        // The line first: the picture's change then carries both, as one step to undo.
        document.setInfoLine(slot, turnedInfoLine(document.infoLine(slot)));
        document.setPicture(slot, turned);
        status.setText(StatusText::Ready);
    } catch (const RuntimeError& e) {
        status.setText(StatusText::error(e));
    }
}

} // namespace tessaly::modRotate
