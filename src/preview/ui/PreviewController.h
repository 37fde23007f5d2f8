#pragma once

#include "ui/ModeContext.h"
#include "settings/TextReader.h"

#include <QObject>
#include <QPointer>

namespace tessaly {

class InspectX;
class InspectXClose;

// The inspect buttons under the cover slots (offered while their slot holds a picture) open
// the preview, whose picture opens the one-to-one view.
class PreviewController : public QObject {
    Q_OBJECT
public:
    PreviewController(const ModeContext& context, QObject* parent);
    ~PreviewController() override;

    // The preview of slot 1 or 2; an open preview is filled anew.
    void openPreview(int slot);

    // The open windows, null when closed.
    InspectX* preview() const;
    InspectXClose* zoom() const;

private:
    void openZoom(const QImage& picture, const QString& caption, QSize outerSize);
    TextReader languageTexts() const;

    ModeContext m_context;
    QPointer<InspectX> m_preview;
    QPointer<InspectXClose> m_zoom;
};

} // namespace tessaly
