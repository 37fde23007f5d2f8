#pragma once

#include "settings/WindowTexts.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace tessaly {

// The splash window: shows the banner and revision, then opens the main window after
// its counter has run down, one tick a second.
class TSY : public QWidget {
    Q_OBJECT
public:
    explicit TSY(std::function<void()> showMainWindow, const TextReader& texts = {}, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* rev;
    QLabel* Label5;
    QTimer* Timer1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    std::function<void()> m_showMainWindow;
};

} // namespace tessaly
