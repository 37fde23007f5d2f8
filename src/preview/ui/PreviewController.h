#pragma once

#include "ui/ModeContext.h"
#include "settings/TextReader.h"

#include <QObject>
#include <QPointer>

class QLabel;

namespace tessaly {

class InspectX;
class InspectXClose;

// The inspect buttons under the cover slots: offered while their slot holds a picture, they open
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
    void offerInspect(int slot);
    void openZoom(const QImage& picture, const QString& caption, QSize outerSize);
    TextReader languageTexts() const;

    ModeContext m_context;
    // Main-window controls, found once: the preview windows have controls of the same names.
    QPointer<QWidget> m_inspect[2];
    QPointer<QWidget> m_display[2];
    QPointer<QLabel> m_caption[2];
    QPointer<InspectX> m_preview;
    QPointer<InspectXClose> m_zoom;
};

} // namespace tessaly
