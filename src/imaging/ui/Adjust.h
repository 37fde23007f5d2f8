#pragma once

#include "imaging/AdjustLayout.h"
#include "imaging/AdjustPass.h"
#include "imaging/AdjustPreview.h"
#include "settings/TextReader.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tessaly {

class CoverDocument;
class SettingsFile;
class StatusLine;

// Brightness, contrast or colour balance of one slot's picture, with a preview that shows exactly
// what Apply will do. The main window stays hidden while it is open and comes back however it closes.
class Adjust : public QDialog {
    Q_OBJECT
public:
    struct Request {
        int slot = 1;
        AdjustEffect effect = AdjustEffect::Brightness;
        QSize slotSize; // on-screen size of the slot's picture control
        CoverFamily family = CoverFamily::DVD;
    };

    Adjust(CoverDocument& document, StatusLine& status, SettingsFile& settings, TextReader text,
           const Request& request, QWidget* mainWindow);

    // What the preview shows now.
    const QImage& previewPicture() const { return m_shown; }

    QLineEdit* covnumber;
    QLineEdit* EffectTXT;
    QLabel* picture2;
    QLabel* effect;
    QScrollBar* HScroll1;
    QScrollBar* RedScroll;
    QScrollBar* GreenScroll;
    QScrollBar* BlueScroll;
    QLabel* Redlabel;
    QLabel* GreenLabel;
    QLabel* Bluelabel;
    QFrame* Frame;
    QFrame* Line1;
    QPushButton* Command1; // Cancel
    QPushButton* Command2; // Apply

public slots:
    // Escape leaves like Cancel: the only ways out are the two buttons' behaviours.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void centreOn(const QWidget* owner);
    void layOut();
    void showPreview();
    void apply();
    AdjustBars bars() const;

    CoverDocument& m_document;
    StatusLine& m_status;
    TextReader m_text;
    Request m_request;
    AdjustLayout m_layout;
    QPointer<QWidget> m_mainWindow;
    QImage m_source;
    AdjustPreview m_preview;
    QImage m_shown;
};

} // namespace tessaly
