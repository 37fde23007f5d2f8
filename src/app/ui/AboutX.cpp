/*
 * Builds the About window: a banner with a close button and the version line, and below it the web
 * address, which opens the product's site when pressed. Texts come from the language reader, with
 * the English wording passed as the default. The window frees itself once closed and shows the
 * main window again on the way out.
 */
#include "app/ui/AboutX.h"

#include "base/MHyperJump.h"
#include "base/Version.h"
#include "ui/WindowChrome.h"
#include "ui/PictureButton.h"
#include "ui/WindowLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>

namespace tessaly {

AboutX::AboutX(std::optional<bool> topmost, QWidget* mainWindow, const TextReader& texts)
    : QWidget(nullptr)
    , m_mainWindow(mainWindow)
{
    const auto text = [&texts](const char* key, const char* english) {
        return WindowTexts::orDefault(texts, QLatin1String(key), QLatin1String(english));
    };
    WindowLook::setUp(this, "AboutX", 542, 125);
    // Freed after closeEvent has run, so the main window is shown before the widget goes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text("About", "About"));
    Backtop = WindowLook::banner(this, "Backtop", {0, 0, 542, 89}, texts);
    CloseProg = new PictureButton(QStringLiteral(":/icons/close.svg"), QStringLiteral("CloseProg"),
                                  {517, 8, 17, 17}, Backtop);
    // A placeholder; the full text with the version is set once the frame is in place.
    Version = new QLabel(QStringLiteral("Version : "), Backtop);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(0, 62, 542, 20);
    Version->setAlignment(Qt::AlignCenter);
    QFont italic = WindowLook::arial(9.75);
    italic.setItalic(true);
    Version->setFont(italic);
    Label3 = new QLabel(text("Website", "Website") + QStringLiteral(" : ") +
                            QString::fromLatin1(::tessaly::Version::WebAddress),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(0, 96, 542, 18);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so presses on it are caught by this window's filter.
    Label3->installEventFilter(this);
    connect(CloseProg, &PictureButton::clicked, this, &QWidget::close);

    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    Version->setText(text("Version", "Version") + QStringLiteral(" : ") + ::tessaly::Version::text());
    if (mainWindow)
        WindowLook::centreFrameOn(this, mainWindow);
}

void AboutX::closeEvent(QCloseEvent* event)
{
    // Every close, by button or otherwise, passes through here.
    if (m_mainWindow)
        m_mainWindow->show();
    QWidget::closeEvent(event);
}

bool AboutX::eventFilter(QObject* watched, QEvent* event)
{
    // Only a mouse press on the website line opens the site; the message box is shown only through
    // the failure callback.
    if (watched == Label3 && event->type() == QEvent::MouseButtonPress)
        MHyperJump::visitWebsite(this, [this] {
            QMessageBox::information(this, QStringLiteral("Tessaly"), MHyperJump::websiteFailureText());
        });
    // The press is not consumed, so the label still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
