#pragma once

#include <QLabel>

namespace tessaly {

// A one-line label that ends a text too long for it with "…" instead of cutting it off at the
// edge; text() keeps the whole text, and hovering a cut text shows it in full.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The whole text while the label shows it cut, empty while it fits.
    QString cutText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown() const;
};

} // namespace tessaly
