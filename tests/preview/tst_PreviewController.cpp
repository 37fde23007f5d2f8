/*
 * Checks PreviewController, which ties the main window's two inspect buttons to a CoverDocument. A
 * button is enabled while its slot holds a picture and opens a single InspectX preview of that
 * slot; clicking the preview's picture replaces it with an InspectXClose zoom window. init builds
 * the whole context afresh in a temporary program folder. cleanup destroys the main window first
 * and waits for every preview to go before the history and document are released. Settings and the
 * language file in that folder decide whether the windows stay on top and which tooltips the
 * preview's buttons carry.
 */
#include "Patience.h"
#include "SolidPicture.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "app/ui/DocumentView.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "preview/ui/PreviewWindow.h"
#include "preview/ui/ZoomWindow.h"
#include "preview/ui/PreviewController.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::solidPicture;

namespace {

// On a failed open, QVERIFY records the failure and returns from this helper, so nothing is
// written; the QFile flushes and closes as it goes out of scope.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The main window's controls with the view that offers the inspect buttons, on a bare window.
struct MainWindow {
    QMainWindow window;
    ModeForm form;
    PictureButton* inspect[2];

    // setupForm places the controls on the bare window; the inspect buttons are kept by index, so
    // slot n is inspect[n - 1].
    MainWindow()
    {
        form.setupForm(&window);
        inspect[0] = form.inspect1;
        inspect[1] = form.inspect2;
    }
};

} // namespace

class tst_PreviewController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<SettingsFile> m_settings;
    std::unique_ptr<QtPrinter> m_printer;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<CoverDocument> m_document;
    // Built on m_document, so it is created after it and reset before it in cleanup.
    std::unique_ptr<CoverHistory> m_history;
    std::unique_ptr<StatusLine> m_status;

    // Each call makes a new DocumentView and PreviewController, both parented to the main window,
    // which deletes them when it is reset in cleanup; the tests call it once, after loading the
    // pictures that should already be there.
    PreviewController* controller()
    {
        const ModeContext context{m_main->form,     m_main->window, *m_document, *m_history, *m_status,
                                  *m_settings,      *m_folder,      *m_printer};
        new DocumentView(context, &m_main->window);
        return new PreviewController(context, &m_main->window);
    }
    // Searches all top-level windows, so it finds any InspectX whether or not the controller still
    // refers to it.
    QList<InspectX*> previews() const
    {
        QList<InspectX*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<InspectX*>(w))
                found << p;
        return found;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = std::make_unique<ProgramFolder>(m_dir->path());
        m_settings = std::make_unique<SettingsFile>(m_folder->settingsFile());
        m_printer = std::make_unique<QtPrinter>();
        m_main = std::make_unique<MainWindow>();
        m_document = std::make_unique<CoverDocument>();
        m_history = std::make_unique<CoverHistory>(*m_document);
        // These are the captions the previews should show for slots 1 and 2.
        m_document->setCaptions(QStringLiteral("DVD Front\\Back Cover"), QStringLiteral("DVD Inlay"));
        m_status = std::make_unique<StatusLine>();
        m_main->window.show();
    }
    void cleanup()
    {
        // Destroying the main window takes the controller with it; the previews must then close as
        // well, and this is checked before the document they show goes away.
        m_main.reset();
        TRY_VERIFY(previews().isEmpty());
        m_history.reset();
        m_document.reset();
    }

    void inspectIsOfferedWhileTheSlotHoldsAPicture();
    void eachSlotOpensItsPreview_data();
    void eachSlotOpensItsPreview();
    void openPreviewIsFilledAnew();
    void pictureClickSwapsPreviewForZoom();
    void windowsKeepWhatTheyShowWhenTheSlotChanges();
    void settingsAndLanguageAtLoad_data();
    void settingsAndLanguageAtLoad();
};

void tst_PreviewController::inspectIsOfferedWhileTheSlotHoldsAPicture()
{
    // Slot 2 is loaded before the controller exists, to check that the buttons follow the state
    // found at construction and not only later changes.
    m_document->loadPicture(2, solidPicture(10, 10, Qt::red), QString());
    controller();
    QVERIFY(!m_main->inspect[0]->isEnabled());
    QVERIFY(m_main->inspect[1]->isEnabled());

    m_document->loadPicture(1, solidPicture(10, 10, Qt::blue), QStringLiteral("info"));
    QVERIFY(m_main->inspect[0]->isEnabled());
    // A null picture empties slot 2, which disables its button while slot 1's stays enabled.
    m_document->setPicture(2, QImage());
    QVERIFY(!m_main->inspect[1]->isEnabled());
    QVERIFY(m_main->inspect[0]->isEnabled());

    // A disabled button opens nothing.
    QTest::mouseClick(m_main->inspect[1], Qt::LeftButton);
    QVERIFY(previews().isEmpty());
}

void tst_PreviewController::eachSlotOpensItsPreview_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("picture");
    // Both slots hold the same 300 x 200 picture, yet the shown sizes differ: the preview takes
    // its size from the slot, 450 x 290 for the DVD front and back and 258 x 290 for the inlay.
    QTest::newRow("slot 1") << 1 << QStringLiteral("DVD Front\\Back Cover") << QSize(450, 290);
    QTest::newRow("slot 2") << 2 << QStringLiteral("DVD Inlay") << QSize(258, 290);
}

void tst_PreviewController::eachSlotOpensItsPreview()
{
    QFETCH(int, slot);
    QFETCH(QString, caption);
    QFETCH(QSize, picture);
    const QImage shown = solidPicture(300, 200, slot == 1 ? Qt::red : Qt::blue);
    m_document->loadPicture(1, solidPicture(300, 200, Qt::red), QString());
    m_document->loadPicture(2, solidPicture(300, 200, Qt::blue), QString());
    PreviewController* c = controller();

    QTest::mouseClick(m_main->inspect[slot - 1], Qt::LeftButton);
    QVERIFY(c->preview());
    QVERIFY(c->preview()->isVisible());
    QCOMPARE(c->preview()->Typetxt->text(), caption);
    QCOMPARE(c->preview()->Image1->size(), picture);
    QCOMPARE(c->preview()->Image1->picture(), shown);
    QCOMPARE(previews().size(), 1);
}

void tst_PreviewController::openPreviewIsFilledAnew()
{
    m_document->loadPicture(1, solidPicture(30, 20, Qt::red), QString());
    m_document->loadPicture(2, solidPicture(20, 30, Qt::blue), QString());
    PreviewController* c = controller();
    // A second open reuses the preview window. It must refill it with slot 2's caption and picture
    // and bring it back from minimised.
    c->openPreview(1);
    InspectX* first = c->preview();
    first->showMinimized();
    c->openPreview(2);
    QCOMPARE(c->preview(), first);
    QCOMPARE(previews().size(), 1);
    QCOMPARE(first->Typetxt->text(), QStringLiteral("DVD Inlay"));
    QCOMPARE(first->Image1->picture(), m_document->picture(2));
    TRY_VERIFY(!first->isMinimized());
}

void tst_PreviewController::pictureClickSwapsPreviewForZoom()
{
    const QImage picture = solidPicture(900, 700, Qt::darkGreen);
    m_document->loadPicture(1, picture, QString());
    PreviewController* c = controller();
    c->openPreview(1);
    // A QPointer, because the preview is expected to be deleted once the zoom window takes its
    // place.
    QPointer<InspectX> preview = c->preview();
    const QSize outer = preview->outerSize();

    QTest::mouseClick(preview->Image1, Qt::LeftButton);
    InspectXClose* zoom = c->zoom();
    QVERIFY(zoom);
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->Typetxt->text(), QStringLiteral("DVD Front\\Back Cover"));
    QCOMPARE(zoom->inlaybuffer->size(), picture.size());
    // The zoom window opens at the preview's outer size.
    QCOMPARE(zoom->frameGeometry().size(), outer);
    TRY_VERIFY(!preview);

    // The next preview's click fills the open zoom window anew.
    m_document->loadPicture(2, solidPicture(50, 40, Qt::yellow), QString());
    // A new preview's click while the zoom is open must reuse that zoom window and not open a
    // second one.
    c->openPreview(2);
    QTest::mouseClick(c->preview()->Image1, Qt::LeftButton);
    QCOMPARE(c->zoom(), zoom);
    QCOMPARE(zoom->inlaybuffer->size(), QSize(50, 40));
    QCOMPARE(zoom->Typetxt->text(), QStringLiteral("DVD Inlay"));
}

void tst_PreviewController::windowsKeepWhatTheyShowWhenTheSlotChanges()
{
    const QImage picture = solidPicture(120, 80, Qt::red);
    m_document->loadPicture(1, picture, QString());
    PreviewController* c = controller();
    c->openPreview(1);
    // Changing the slot's picture or the captions after the preview opened must leave what the
    // preview shows unchanged.
    m_document->setPicture(1, solidPicture(5, 5, Qt::blue));
    m_document->setCaptions(QStringLiteral("CD Front"), QStringLiteral("CD Back"));
    QCOMPARE(c->preview()->Image1->picture(), picture);
    QCOMPARE(c->preview()->Typetxt->text(), QStringLiteral("DVD Front\\Back Cover"));

    // After the slot is emptied and its button disabled, the open preview can still open the zoom
    // on its picture at full size.
    m_document->setPicture(1, QImage());
    QVERIFY(!m_main->inspect[0]->isEnabled());
    QTest::mouseClick(c->preview()->Image1, Qt::LeftButton);
    QCOMPARE(c->zoom()->inlaybuffer->size(), picture.size());
    c->openPreview(1); // the slot is empty now: nothing to show
    // The earlier preview was replaced by the zoom, so preview() is null here, and opening on the
    // empty slot must not make a new one.
    QVERIFY(!c->preview());
}

void tst_PreviewController::settingsAndLanguageAtLoad_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("language"); // empty: no Language.dll
    QTest::addColumn<bool>("topmost");
    QTest::addColumn<QString>("closeTip");
    QTest::addColumn<QString>("minimiseTip");
    // The German close text holds one raw byte, which must read as the ß of the expected tooltip,
    // so the language file is read in a one-byte encoding.
    const QByteArray texts = "[English]\r\nClose=Close\r\nMinimize=Minimize\r\n[German]\r\nClose=Schlie\xDF"
                             "en\r\nMinimize=Minimieren\r\n";
    QTest::newRow("English, on top") << QByteArray("[SETTINGS]\nLang=English\nAlwaysOnTop=1\n") << texts << true
                                     << QStringLiteral("Close") << QStringLiteral("Minimize");
    // The language name matches regardless of case, as "german" finds [German]. Without a Lang
    // setting or without Language.dll, the tooltips stay empty. A missing AlwaysOnTop or a missing
    // settings file means not on top.
    QTest::newRow("German, not on top") << QByteArray("[SETTINGS]\nLang=german\nAlwaysOnTop=0\n") << texts << false
                                        << QStringLiteral("Schließen") << QStringLiteral("Minimieren");
    QTest::newRow("no language set") << QByteArray("[SETTINGS]\nAlwaysOnTop=1\n") << texts << true << QString()
                                     << QString();
    QTest::newRow("language file missing") << QByteArray("[SETTINGS]\nLang=English\n") << QByteArray() << false
                                           << QString() << QString();
    QTest::newRow("no settings file") << QByteArray() << texts << false << QString() << QString();
}

void tst_PreviewController::settingsAndLanguageAtLoad()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, language);
    QFETCH(bool, topmost);
    QFETCH(QString, closeTip);
    QFETCH(QString, minimiseTip);
    // Empty fixture bytes stand for no file at all, so nothing is written.
    if (!settings.isEmpty())
        writeFile(m_folder->settingsFile(), settings);
    if (!language.isEmpty())
        writeFile(m_folder->file(QStringLiteral("Language.dll")), language);
    m_document->loadPicture(1, solidPicture(400, 300, Qt::red), QString());
    PreviewController* c = controller();
    c->openPreview(1);
    // The preview and the zoom window must both follow the same AlwaysOnTop setting.
    QCOMPARE(c->preview()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    QCOMPARE(c->preview()->Picture2->toolTip(), closeTip);
    QCOMPARE(c->preview()->Picture3->toolTip(), minimiseTip);
    QTest::mouseClick(c->preview()->Image1, Qt::LeftButton);
    QCOMPARE(c->zoom()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    // The zoom window reads no texts.
    QCOMPARE(c->zoom()->Picture2->toolTip(), QString());
}

QTEST_MAIN(tst_PreviewController)
#include "tst_PreviewController.moc"
