#pragma once

#include "acquire/ui/ScannerLibrary.h"
#include "base/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "settings/TextReader.h"

#include <QWidget>

#include <functional>

class QFrame;
class QPushButton;

namespace tessaly {

class CoverSlots;
class PictureButton;
class PictureDisplay;

// The scanner window: scans a picture, previews it and hands it to a cover slot of the main
// window, or saves it as a bitmap. It stands in for the main window, which is hidden while it is
// open, so every way out shows the main window again.
class Scanner : public QWidget {
    Q_OBJECT
public:
    // Shows the main window again and returns its cover's slots.
    using MainWindowOpener = std::function<CoverSlots*()>;

    // Without texts (no language file) the design captions stay.
    Scanner(const ProgramFolder& folder, MainWindowOpener openMainWindow, const TextReader& texts = {},
            QWidget* parent = nullptr);

    QFrame* Picture1;
    PictureDisplay* Image1;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    PictureDisplay* Picture3;
    PictureButton* CloseProg;
    PictureButton* miniprog;

    // The path the scanner writes each scan to.
    QString scanFile() const { return m_folder.file(QStringLiteral("temp.bmp")); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* button(const char* name, const QString& caption, int top);
    void applyTexts();
    QString text(const char* key, const char* english) const;
    void selectSource();
    void acquire();
    void saveAsFile();
    // Opens the main window again, puts the scan into `slot` (none for 0) and closes.
    void leave(int slot);

    ProgramFolder m_folder;
    SettingsFile m_settings;
    TextReader m_texts;
    ScannerLibrary m_library;
    MainWindowOpener m_openMainWindow;
    bool m_left = false;
};

} // namespace tessaly
