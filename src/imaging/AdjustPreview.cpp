#include "imaging/AdjustPreview.h"

namespace tessaly {

AdjustPreview::AdjustPreview(const QImage& source, const QSize& previewSize)
{
    if (source.isNull() || previewSize.isEmpty())
        return;
    // Nearest pixels, not a blend: adjusting each pixel then commutes with the stretch, so the
    // preview is exactly the applied picture at preview size.
    m_stretched = source.scaled(previewSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
}

} // namespace tessaly
