#pragma once

#include "settings/WindowTexts.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tessaly {

class PictureButton;

// The About window; closing it by any means brings the main window back.
class AboutX : public QWidget {
    Q_OBJECT
public:
    AboutX(std::optional<bool> topmost, QWidget* mainWindow, const TextReader& texts = {});

    QLabel* Backtop;
    PictureButton* CloseProg;
    QLabel* Version;
    QLabel* Label3;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
};

} // namespace tessaly
