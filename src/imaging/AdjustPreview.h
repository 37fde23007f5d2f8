#pragma once

#include "imaging/AdjustPass.h"

#include <QImage>
#include <QSize>

namespace tessaly {

// The adjust dialog's preview: the source is stretched to the preview size once, and every bar
// change adjusts that copy, so a preview pass costs the same for any source size and never
// accumulates changes.
class AdjustPreview {
public:
    AdjustPreview(const QImage& source, const QSize& previewSize);

    const QImage& stretched() const { return m_stretched; }
    QImage render(const AdjustPass& pass) const { return pass.apply(m_stretched); }

private:
    QImage m_stretched;
};

} // namespace tessaly
