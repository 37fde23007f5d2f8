#pragma once

#include <QLabel>

namespace tessaly {

// A one-line label that ends a text too long for it with "…" instead of cutting it off at the
// edge; text() keeps the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tessaly
