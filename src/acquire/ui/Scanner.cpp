/*
 * Lays out the scanner window at fixed positions and wires its buttons. Select Source and Acquire
 * work through ScannerLibrary. A successful scan is kept at full size in the hidden Picture3 and
 * previewed in Image1, after which the import and save buttons appear. Every way out runs through
 * leave, which reopens the main window once, hands it Picture3's picture for slot 1 or 2, and
 * closes. closeEvent also calls leave, so closing from the window manager reopens the main window
 * too.
 */
#include "acquire/ui/Scanner.h"

#include "acquire/ScanFile.h"
#include "acquire/ScannerText.h"
#include "document/CoverSlots.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "base/StatusText.h"
#include "imaging/PictureFile.h"
#include "settings/RuntimeTexts.h"
#include "settings/WindowTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>

namespace tessaly {

namespace {

// Design size in pixels. It is also the minimum size, and the close and minimise pictures are
// placed from its right edge.
constexpr int Width = 392;
constexpr int Height = 345;
constexpr int ButtonLeft = 256;
constexpr int ButtonWidth = 128;
const QString Title = QStringLiteral("Tessaly");

// The saved name gets ".bmp" unless it has it already, in any letter case.
QString bitmapName(const QString& chosen)
{
    // For example, "cover" becomes "cover.bmp", while "cover.BMP" stays as it is.
    return chosen.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".bmp");
}

} // namespace

Scanner::Scanner(const ProgramFolder& folder, MainWindowOpener openMainWindow, const TextReader& texts,
                 QWidget* parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_settings(folder.settingsFile())
    , m_texts(texts)
    , m_library(m_settings, texts)
    , m_openMainWindow(std::move(openMainWindow))
{
    WindowLook::setUp(this, "Scanner", Width, Height);
    // A sizeable border: the window may grow, the controls keep their places.
    setMinimumSize(Width, Height);
    // Lifts any maximum so the window can be enlarged.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window is deleted once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text("ScannerTitle", "Scanner"));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture1->setGeometry(8, 24, 237, 309);
    Image1 = new PictureDisplay(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameStyle(QFrame::NoFrame);
    Image1->setAcceptDrops(false);
    Image1->setCursor(Qt::ArrowCursor);
    Image1->setGeometry(2, 2, 233, 305);

    Command1 = button("Command1", QStringLiteral("Select Source"), 24);
    Command3 = button("Command3", QStringLiteral("Acquire"), 56);
    Command4 = button("Command4", text("ImportAsFront", "Import As Front"), 120);
    Command5 = button("Command5", text("ImportAsBack", "Import As Back"), 152);
    Command6 = button("Command6", text("SaveAsFile", "Save As File"), 184);
    // These stay hidden until a scan has been acquired.
    for (QPushButton* hidden : {Command4, Command5, Command6})
        hidden->hide();

    // Holds the scan at full size, unseen. Import and save read the picture from here, while
    // Image1 only previews it.
    Picture3 = new PictureDisplay(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->hide();

    CloseProg = new PictureButton(QStringLiteral(":/icons/close.svg"), QStringLiteral("CloseProg"),
                                  {Width - 25, 4, 17, 17}, this);
    // Shown like the other windows' minimise picture, but this window cannot be minimised.
    miniprog = new PictureButton(QStringLiteral(":/icons/minimise.svg"), QStringLiteral("miniprog"),
                                 {Width - 45, 4, 17, 17}, this);
    miniprog->setCursor(Qt::ArrowCursor);

    connect(Command1, &QPushButton::clicked, this, &Scanner::selectSource);
    connect(Command3, &QPushButton::clicked, this, &Scanner::acquire);
    connect(Command4, &QPushButton::clicked, this, [this] { leave(1); });
    connect(Command5, &QPushButton::clicked, this, [this] { leave(2); });
    connect(Command6, &QPushButton::clicked, this, &Scanner::saveAsFile);
    connect(CloseProg, &PictureButton::clicked, this, [this] { leave(0); });

    WindowChrome::frame(this);
    // Without texts, the captions given above stay.
    if (m_texts)
        applyTexts();
    WindowLook::centreOnScreen(this);
}

QPushButton* Scanner::button(const char* name, const QString& caption, int top)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(ButtonLeft, top, ButtonWidth, 25);
    return b;
}

void Scanner::applyTexts()
{
    // These two captions are read from the texts directly, without the English fallback that
    // text() supplies.
    Command1->setText(m_texts(QStringLiteral("SelectSource")));
    Command3->setText(m_texts(QStringLiteral("Acquire")));
}

QString Scanner::text(const char* key, const char* english) const
{
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QLatin1String(english));
}

void Scanner::selectSource()
{
    try {
        // Failures while searching for or choosing a device arrive as RuntimeError and are shown
        // as a warning; the window stays open.
        m_library.TWAIN_SelectImageSource(this);
    } catch (const RuntimeError& e) {
        QMessageBox::warning(this, Title, ScannerText::problem(e));
    }
}

void Scanner::acquire()
{
    const QString file = scanFile();
    try {
        // Any non-zero result (1 cancelled, 2 failed and already reported) leaves the window as it
        // was.
        if (m_library.TWAIN_AcquireToFilename(this, file) != 0)
            return;
        // The scan is still in memory; the file is read only when it is not.
        QImage picture = m_library.takeLastScan();
        if (picture.isNull())
            picture = ScanFile::load(file);
        Picture3->setPicture(picture);
        Picture3->resize(picture.size());
        Image1->setPicture(picture);
        for (QPushButton* shown : {Command4, Command5, Command6})
            shown->show();
        // Removed only once the picture is in memory; an exception earlier leaves the file in
        // place.
        QFile::remove(file);
    } catch (const RuntimeError& e) {
        QMessageBox::warning(this, Title, ScannerText::error(e));
    }
}

void Scanner::saveAsFile()
{
    QFileDialog dialog(this, text("SaveScanAs", "Save Scan As"));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("bmp (*.bmp)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        // Saves Picture3's full-size picture, not the preview, under the chosen name with .bmp
        // ensured.
        PictureFile::save(Picture3->picture(), bitmapName(dialog.selectedFiles().constFirst()));
        QMessageBox::information(this, Title, RuntimeTexts::translate(QStringLiteral("Save Complete"), m_texts));
    } catch (const RuntimeError& e) {
        QMessageBox::warning(this, Title, StatusText::message(QStringLiteral("Error Saving.. "), e));
    }
}

void Scanner::leave(int slot)
{
    // close() triggers closeEvent, which calls leave again and returns here at once. This way the
    // main window is reopened only once.
    if (m_left)
        return;
    m_left = true;
    // The picture held in memory; no file is involved.
    if (CoverSlots* target = m_openMainWindow ? m_openMainWindow() : nullptr; target && slot != 0)
        target->importPicture(slot, Picture3->picture());
    close();
}

void Scanner::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the main window comes back all the same.
    leave(0);
    QWidget::closeEvent(event);
}

} // namespace tessaly
