#include "ModalScript.h"
#include "ModeControls.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "app/ui/DocumentView.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "catalogue/CoverCatalogue.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "templates/TemplateFile.h"
#include "templates/ui/TemplateController.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

const QString Corrupt = QStringLiteral("This Template Appears to be Corrupt");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// Gives the geometry a catalogue type writes into a default CoverLayout, for comparing against a
// layout after that type has been chosen.
CoverLayout catalogueLayout(const char* entry)
{
    CoverLayout layout;
    CoverCatalogue::find(QLatin1String(entry))->writeGeometry(layout);
    return layout;
}

// The main window's controls and the view that shows the cover on them, as a controller sees them.
struct Window {
    // The member initialisers rely on declaration order: folder is declared before settings, which
    // reads folder.settingsFile(). Likewise, document is declared before history, which is built
    // from it.
    explicit Window(const QString& home, TextReader texts = {})
        : folder(home)
        , settings(folder.settingsFile())
    {
        // Creates the home folder but not Templates, so a Window over an empty home is a first
        // start.
        folder.ensureExists();
        form.setupForm(&window);
        new DocumentView(context(), &window);
        // The controller is made last, after the form is set up and the view exists, so its menu
        // entries land in a ready form.
        controller = new TemplateController(context(), &window, std::move(texts));
    }
    ModeContext context() { return {form, window, document, history, status, settings, folder, printer}; }

    // What choosing a catalogue type leaves on screen and in the cover.
    void chooseCoverType(const char* entry)
    {
        // The entry must name a catalogue type, because the result is dereferenced without a
        // check.
        const CoverType* type = CoverCatalogue::find(QLatin1String(entry));
        form.Image1->setGeometry(type->arrangement.image1);
        form.Image2->setGeometry(type->arrangement.image2);
        form.divider->move(type->arrangement.dividerX, form.divider->y());
        // Places PrintBoth from the divider's x, its own size and image 1's rectangle, as
        // loadThroughMenu checks by requiring the button to be centred on the divider.
        form.PrintBoth->setGeometry(
            CoverCatalogue::printBothRect(type->arrangement.dividerX, form.PrintBoth->size(), type->arrangement.image1));
        form.Cover1->setText(type->caption1);
        form.cover2->setText(type->caption2);
        // Template loading hides SpineRep, so choosing a catalogue type shows it again.
        form.SpineRep->show();
        // Starts from the document's current layout so that anything the type's geometry does not
        // write is kept before setCoverType stores the result.
        CoverLayout layout = document.layout();
        type->writeGeometry(layout);
        document.setCoverType(*type, layout);
    }
    QList<QAction*> entries() const { return form.Temps->actions(); }
    // Compares against the displayed caption, so an ampersand in a file name must be passed
    // doubled, as in "Tom && Jerry.tsy".
    QAction* entry(const QString& caption) const
    {
        for (QAction* a : form.Temps->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    QStringList captions() const
    {
        QStringList texts;
        for (QAction* a : form.Temps->actions())
            texts << a->text();
        return texts;
    }
    QStringList choose(const QString& caption)
    {
        QAction* a = entry(caption);
        // A missing entry yields a one-item message list, so any comparison with the expected
        // messages fails instead of crashing.
        if (!a)
            return {QStringLiteral("no entry ") + caption};
        return test::runAnsweringModals([a] { a->trigger(); });
    }

    QMainWindow window;
    ModeForm form;
    ProgramFolder folder;
    SettingsFile settings;
    CoverDocument document;
    CoverHistory history{document};
    StatusLine status;
    QtPrinter printer;
    TemplateController* controller = nullptr;
};

} // namespace

class tst_TemplateController : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A subfolder of the fresh temporary directory that does not exist until addTemplate or the
    // Window creates it.
    QString home() const { return m_dir->path() + QStringLiteral("/home"); }
    QString templates() const { return home() + QStringLiteral("/Templates"); }
    void addTemplate(const QString& name, const QByteArray& content)
    {
        // Creating Templates beforehand makes it an existing folder, so the controller adds no
        // sample files to it.
        QDir().mkpath(templates());
        writeFile(templates() + QLatin1Char('/') + name, content);
    }

private slots:
    // Each test gets its own empty directory, so no files or settings carry over between tests.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    void menuListsTemplateFiles()
    {
        addTemplate(QStringLiteral("b.tsy"), "[POS]\n");
        addTemplate(QStringLiteral("Tom & Jerry.tsy"), "[POS]\nX1=1\nY1=2\nW1=3\nH1=4\n");
        addTemplate(QStringLiteral("A long.tsyx"), "[POS]\n");
        addTemplate(QStringLiteral("notes.txt"), "[POS]\n");
        Window w(home());
        // Only names matching .tsy with any suffix are listed (so "notes.txt" is not), after the
        // header, in case-insensitive order. The ampersand is doubled so the menu does not treat
        // it as a shortcut mark.
        QCOMPARE(w.captions(),
                 (QStringList{"--- ADDITIONAL TEMPLATES ---", "A long.tsyx", "b.tsy", "Tom && Jerry.tsy"}));
        // The header is entry 0, and object names follow menu positions, so "b.tsy" at position 2
        // is mnutemp_2.
        QVERIFY(w.form.mnutemp_0->isEnabled());
        QCOMPARE(w.entries().at(2)->objectName(), QStringLiteral("mnutemp_2"));
        // An existing folder gets no samples.
        QCOMPARE(QDir(templates()).count(), 4 + 2u);
        // A shortcut-key sign in a file name is part of the name.
        QVERIFY(w.choose(QStringLiteral("Tom && Jerry.tsy")).isEmpty());
        // X1 from the file becomes slot 1's x text unchanged.
        QCOMPARE(w.document.layout().slot1.x.text(), QStringLiteral("1"));
    }

    void firstStartCopiesSamples()
    {
        // No Templates folder exists yet, so the samples are copied in.
        Window w(home());
        // The count includes the header entry.
        QVERIFY(w.captions().size() >= 4);
        QVERIFY(w.captions().contains(QStringLiteral("Audio Cassette J-Card.tsy")));
        const QStringList messages = w.choose(QStringLiteral("Audio Cassette J-Card.tsy"));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(' ')));
        QCOMPARE(w.form.Cover1->text(), QStringLiteral("Audio Cassette J-Card"));
    }

    void loadThroughMenu_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("slot1");   // x1, y1, w1, h1 after loading
        QTest::addColumn<QStringList>("slot2");   // x2, y2, w2, h2 after loading
        QTest::addColumn<QRect>("image1");
        QTest::addColumn<int>("dividerX");
        QTest::addColumn<QRect>("image2");
        QTest::addColumn<bool>("slot2Off");
        QTest::addColumn<QStringList>("messages");
        // dvd1/dvd2 and the two image rectangles are what "DVD Normal {0005}" leaves before any
        // template; they are expected wherever a load leaves slot 2 or the whole cover untouched.
        const QStringList dvd1{"0.4", "1.0", "27.5", "18.3"};
        const QStringList dvd2{"4.1", "3.1", "12.3", "18.4"};
        const QRect dvdImage1(24, 144, 241, 177);
        const QRect dvdImage2(400, 144, 121, 177);
        // A file's W goes into the layout's h and its H into w: W1=12.0, H1=24.5 gives w "24.5", h
        // "12.0". With no COVERS key the template has one cover, so slot 2 stays dvd2 while image
        // 2 shrinks to 2×2 and its controls are disabled.
        QTest::newRow("one cover, W into height")
            << QByteArray("[POS]\nX1=1\nY1=2\nW1=12.0\nH1=24.5\n[DETAILS]\nTEMPNAME=Tall\n")
            << QStringList{"1", "2", "24.5", "12.0"} << dvd2 << QRect(24, 144, 120, 177) << 264
            << QRect(400, 144, 2, 2) << true << QStringList();
        QTest::newRow("wide slot 1")
            << QByteArray("[POS]\nX1=1\nY1=2\nW1=27.3\nH1=9\n[DETAILS]\nTEMPNAME=Wide\nCOVERS=1\n")
            << QStringList{"1", "2", "9", "27.3"} << dvd2 << QRect(22, 144, 255, 80) << 313 << QRect(400, 144, 2, 2)
            << true << QStringList();
        // A square 11.8 slot 2 gives a square 177×177 image 2 at x 328.
        QTest::newRow("two covers, square slot 2")
            << QByteArray("[POS]\nX1=1\nY1=2\nW1=9.5\nH1=4\nX2=3\nY2=4\nW2=11.8\nH2=11.8\n"
                          "[DETAILS]\nTEMPNAME=Pair\nCOVERS=2\n")
            << QStringList{"1", "2", "4", "9.5"} << QStringList{"3", "4", "11.8", "11.8"} << QRect(24, 144, 80, 50)
            << 264 << QRect(328, 144, 177, 177) << false << QStringList();
        // Slot 1 is applied before the missing H2 is found, so the layout changes even though
        // Corrupt is reported; slot 2 and image 2 keep the DVD values.
        QTest::newRow("two covers, H2 missing")
            << QByteArray("[POS]\nX1=1\nY1=2\nW1=12.0\nH1=12.0\nX2=3\nY2=4\nW2=5\n[DETAILS]\nTEMPNAME=Half\nCOVERS=2\n")
            << QStringList{"1", "2", "12.0", "12.0"} << dvd2 << QRect(24, 144, 177, 177) << 264 << dvdImage2
            << false << QStringList{Corrupt};
        // Without W1 nothing is applied: slot 1, image 1 and the divider keep the DVD type's
        // values, 328 for the divider.
        QTest::newRow("slot 1 value missing")
            << QByteArray("[POS]\nX1=1\nY1=2\nH1=12.0\n[DETAILS]\nTEMPNAME=Broken\n") << dvd1 << dvd2 << dvdImage1
            << 328 << dvdImage2 << false << QStringList{Corrupt};
        // Values are copied as text, including "12,5" with a comma, and no message is shown;
        // tst_TemplateExport shows such a value failing only at printing.
        QTest::newRow("values that are no numbers")
            << QByteArray("[POS]\nX1=left\nY1=2\nW1=wide\nH1=12,5\n[DETAILS]\nTEMPNAME=Words\n")
            << QStringList{"left", "2", "12,5", "wide"} << dvd2 << dvdImage1 << 264 << QRect(400, 144, 2, 2) << true
            << QStringList();
    }
    void loadThroughMenu()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, slot1);
        QFETCH(QStringList, slot2);
        QFETCH(QRect, image1);
        QFETCH(int, dividerX);
        QFETCH(QRect, image2);
        QFETCH(bool, slot2Off);
        QFETCH(QStringList, messages);
        addTemplate(QStringLiteral("case.tsy"), content);
        Window w(home());
        w.chooseCoverType("DVD Normal {0005}");
        // Both slots hold a picture before the template is chosen.
        for (int slot : {1, 2})
            w.document.loadPicture(slot, QImage(4, 4, QImage::Format_RGB32), QString());
        const CoverLayout before = w.document.layout();
        // Loading a template must leave this setting as it was.
        const QString settingsBefore = w.settings.read(QStringLiteral("LastTemplateUsed"));

        QCOMPARE(w.choose(QStringLiteral("case.tsy")), messages);

        const CoverLayout& l = w.document.layout();
        const auto texts = [](const SlotLayout& slot) {
            return QStringList{slot.x.text(), slot.y.text(), slot.w.text(), slot.h.text()};
        };
        QCOMPARE(texts(l.slot1), slot1);
        QCOMPARE(texts(l.slot2), slot2);
        QCOMPARE(w.form.Image1->geometry(), image1);
        QCOMPARE(w.form.divider->x(), dividerX);
        // PrintBoth stays centred on the divider: its x plus half its width equals the divider's
        // x.
        QCOMPARE(w.form.PrintBoth->x() + w.form.PrintBoth->width() / 2, dividerX);
        QCOMPARE(w.form.Image2->geometry(), image2);
        QCOMPARE(w.form.settings2->isEnabled(), !slot2Off);
        QCOMPARE(w.form.print2->isEnabled(), !slot2Off);
        QCOMPARE(w.form.PrintBoth->isEnabled(), !slot2Off);
        // Nothing else of the cover type changes but the title in the page's corner, which names the
        // template; the next start returns to the catalogue type.
        QCOMPARE(l.orientation, before.orientation);
        // A template counts as applied when no message appeared, or when a Corrupt one still
        // changed the layout, as in the H2-missing row.
        const bool loaded = messages.isEmpty() || l != before;
        // The page title becomes the cover's caption followed by " By Tessaly v2".
        QCOMPARE(l.TName, loaded ? w.document.caption(1) + QStringLiteral(" By Tessaly v2") : before.TName);
        QCOMPARE(w.document.templateName(), loaded ? QStringLiteral("case.tsy") : QString());
        // One-cover templates set the slot count to 1; a load that applied nothing keeps the DVD
        // type's 2.
        QCOMPARE(w.document.slotCount(), slot2Off ? 1 : 2);
        QCOMPARE(w.document.coverType(), QStringLiteral("DVD Normal {0005}"));
        QCOMPARE(w.document.family(), std::optional(CoverFamily::DVD));
        QCOMPARE(w.settings.read(QStringLiteral("LastTemplateUsed")), settingsBefore);
        QCOMPARE(w.form.SpineRep->isHidden(), loaded);
        QCOMPARE(w.form.cover2->text().isEmpty(), loaded);
        QCOMPARE(w.document.caption(2).isEmpty(), true);
        // The caption stays the DVD type's own, with its literal backslash.
        if (!loaded)
            QCOMPARE(w.form.Cover1->text(), QStringLiteral("DVD Front\\Back Cover"));
        else
            QCOMPARE(w.form.Cover1->text(), w.document.caption(1));
    }

    void landscapeTemplatePrintsLandscape()
    {
        // PRINTORT=2 switches the portrait jewel case layout to landscape.
        addTemplate(QStringLiteral("land.tsy"), "[POS]\nX1=1\nY1=1\nW1=10\nH1=20\n[DETAILS]\nPRINTORT=2\n");
        Window w(home());
        w.chooseCoverType("CD Jewel Case Front/Back");
        QCOMPARE(w.document.layout().orientation, Orientation::Portrait);
        QVERIFY(w.choose(QStringLiteral("land.tsy")).isEmpty());
        QCOMPARE(w.document.layout().orientation, Orientation::Landscape);
    }

    void headerAndVanishedFileChangeNothing()
    {
        addTemplate(QStringLiteral("gone.tsy"), "[POS]\nX1=1\nY1=2\nW1=3\nH1=4\n");
        Window w(home());
        w.chooseCoverType("VHS Standard Size");
        const CoverLayout before = w.document.layout();
        // Choosing the header entry does nothing and shows no message.
        QVERIFY(w.choose(QStringLiteral("--- ADDITIONAL TEMPLATES ---")).isEmpty());
        QCOMPARE(w.document.layout(), before);
        // The menu was built before the file was removed, so its entry still exists and now
        // reports Corrupt without touching the cover.
        QVERIFY(QFile::remove(templates() + QStringLiteral("/gone.tsy")));
        QCOMPARE(w.choose(QStringLiteral("gone.tsy")), QStringList{Corrupt});
        QCOMPARE(w.document.layout(), before);
        // The VHS type's image 1 rectangle and caption stay as the catalogue set them.
        QCOMPARE(w.form.Image1->geometry(), QRect(24, 144, 241, 177));
        QCOMPARE(w.form.Cover1->text(), QStringLiteral("VHS Standard Front\\Back Cover"));
    }

    void secondTemplateKeepsSlotTwoButtonsOff()
    {
        addTemplate(QStringLiteral("1 single.tsy"), "[POS]\nX1=1\nY1=2\nW1=3\nH1=4\n");
        addTemplate(QStringLiteral("2 pair.tsy"), "[POS]\nX1=1\nY1=2\nW1=3\nH1=4\nX2=1\nY2=2\nW2=3\nH2=4\n"
                                                  "[DETAILS]\nCOVERS=2\n");
        Window w(home());
        w.chooseCoverType("DVD Normal {0005}");
        // Turned on by hand so that the one-cover template is seen to turn it off.
        w.form.settings2->setEnabled(true);
        QVERIFY(w.choose(QStringLiteral("1 single.tsy")).isEmpty());
        QVERIFY(w.choose(QStringLiteral("2 pair.tsy")).isEmpty());
        // The pair template has COVERS=2 and lays out image 2, yet the slot 2 buttons stay as the
        // single template left them.
        QVERIFY(!w.form.settings2->isEnabled());
        QVERIFY(!w.form.print2->isEnabled());
        QCOMPARE(w.form.Image2->geometry(), QRect(400, 144, 20, 50));
    }

    void hundredsOfTemplates()
    {
        QDir().mkpath(templates());
        for (int i = 0; i < 400; ++i)
            writeFile(templates() + QStringLiteral("/t%1.tsy").arg(i, 3, 10, QLatin1Char('0')),
                      "[POS]\nX1=1\nY1=2\nW1=3\nH1=" + QByteArray::number((i + 1) / 4.0) + "\n");
        Window w(home());
        // 400 files plus the header.
        QCOMPARE(w.entries().size(), 401);
        QCOMPARE(w.entries().last()->text(), QStringLiteral("t399.tsy"));
        QVERIFY(w.choose(QStringLiteral("t399.tsy")).isEmpty());
        // H1 goes into w, so the "100" from t399 ends up as slot 1's width.
        QCOMPARE(w.document.layout().slot1.w.text(), QStringLiteral("100"));
    }

    void folderThatCannotBeCreated()
    {
        QDir().mkpath(home());
        // A plain file named Templates keeps the folder from being created.
        writeFile(templates(), "a file where the folder should be");
        Window w(home());
        QCOMPARE(w.captions(), QStringList{"--- ADDITIONAL TEMPLATES ---"});
        // The status line names the folder that could not be made.
        QVERIFY2(w.status.text().contains(QStringLiteral("Templates")), qPrintable(w.status.text()));
        w.chooseCoverType("DVD Normal {0005}");
        // typeAndAccept answers the name prompt; saving into the missing folder must raise exactly
        // one message.
        const QStringList messages = test::runAnsweringModals([&w] { w.controller->saveLayoutAsTemplate(); },
                                                              {test::typeAndAccept(QStringLiteral("Mine"))});
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(QStringLiteral("The template could not be saved")),
                 qPrintable(messages.first()));
    }

    void savedLayoutLoadsBack_data()
    {
        QTest::addColumn<QString>("coverType");
        QTest::addColumn<QByteArray>("oneCoverTemplate");
        QTest::newRow("two covers, landscape") << "DVD Normal {0005}" << QByteArray();
        QTest::newRow("two covers, portrait") << "CD Jewel Case Front/Back" << QByteArray();
        // One-cover rows load a single template first, so the saved layout holds one cover in the
        // given orientation.
        QTest::newRow("one cover, landscape")
            << "DVD Normal {0005}" << QByteArray("[POS]\nX1=2\nY1=3\nW1=10.5\nH1=20\n[DETAILS]\nPRINTORT=2\n");
        QTest::newRow("one cover, portrait")
            << "DVD Normal {0005}" << QByteArray("[POS]\nX1=2\nY1=3\nW1=10.5\nH1=12\n[DETAILS]\nPRINTORT=1\n");
    }
    void savedLayoutLoadsBack()
    {
        QFETCH(QString, coverType);
        QFETCH(QByteArray, oneCoverTemplate);
        const bool oneCover = !oneCoverTemplate.isEmpty();
        if (oneCover)
            addTemplate(QStringLiteral("single.tsy"), oneCoverTemplate);
        Window w(home());
        w.chooseCoverType(qPrintable(coverType));
        if (oneCover)
            QVERIFY(w.choose(QStringLiteral("single.tsy")).isEmpty());
        // Typed sizes are part of what is saved.
        w.document.setSlotGeometry(1, {"1.25", "2", "11.5", "9"});
        const CoverLayout saved = w.document.layout();

        // The typed name has spaces around it; the saved entry is "My Case.tsy", and no message
        // box appears.
        QCOMPARE(test::runAnsweringModals([&w] { w.form.SaveTemplate->trigger(); },
                                          {test::typeAndAccept(QStringLiteral("  My Case  "))}),
                 QStringList());
        QVERIFY(w.entry(QStringLiteral("My Case.tsy")));
        QCOMPARE(w.status.text(), QStringLiteral("Status: Template Saved..."));

        // Switching to VHS replaces the whole layout, so the next comparison shows only what the
        // saved file restores.
        w.chooseCoverType("VHS Standard Size");
        QVERIFY(w.choose(QStringLiteral("My Case.tsy")).isEmpty());
        CoverLayout expected = saved;
        expected.TName = QStringLiteral("My Case By Tessaly v2");
        // A saved one-cover layout does not restore slot 2, which keeps what the VHS type gave it.
        if (oneCover) {
            const CoverLayout vhs = catalogueLayout("VHS Standard Size");
            expected.slot2 = vhs.slot2;
        }
        QCOMPARE(w.document.layout(), expected);
        QCOMPARE(w.form.Cover1->text(), QStringLiteral("My Case"));
        // Image 2 collapses to 2×2 exactly when the saved layout had one cover.
        QCOMPARE(w.form.Image2->size() == QSize(2, 2), oneCover);
    }

    void savedEntryAppearsSorted()
    {
        addTemplate(QStringLiteral("alpha.tsy"), "[POS]\n");
        addTemplate(QStringLiteral("gamma.tsy"), "[POS]\n");
        Window w(home());
        w.chooseCoverType("DVD Normal {0005}");
        // The returned messages are not checked here; only the menu order matters.
        test::runAnsweringModals([&w] { w.controller->saveLayoutAsTemplate(); },
                                 {test::typeAndAccept(QStringLiteral("Beta"))});
        // A new entry is inserted in case-insensitive order, not appended.
        QCOMPARE(w.captions(), (QStringList{"--- ADDITIONAL TEMPLATES ---", "alpha.tsy", "Beta.tsy", "gamma.tsy"}));
        // Entries after the new one still load their own file.
        QVERIFY(w.choose(QStringLiteral("gamma.tsy")).contains(Corrupt));
        QVERIFY(w.choose(QStringLiteral("Beta.tsy")).isEmpty());
        // Object names are renumbered after the insertion.
        QCOMPARE(w.entries().at(3)->objectName(), QStringLiteral("mnutemp_3"));
    }

    void existingNameAsksBeforeReplacing()
    {
        addTemplate(QStringLiteral("Mine.tsy"), "[POS]\nX1=7\n");
        Window w(home());
        w.chooseCoverType("DVD Normal {0005}");
        // Answers the name prompt with "Mine", then the replace question with the given button.
        const auto save = [&w](int answer) {
            return test::runAnsweringModals([&w] { w.controller->saveLayoutAsTemplate(); },
                                            {test::typeAndAccept(QStringLiteral("Mine")), test::pressButton(answer)});
        };
        // Refusing leaves the file's X1 of 7 in place.
        QCOMPARE(save(QMessageBox::No).size(), 1);
        QCOMPARE(TemplateFile::read(templates() + QStringLiteral("/Mine.tsy")).X1, QStringLiteral("7"));
        QCOMPARE(save(QMessageBox::Yes).size(), 1);
        // Accepting overwrites it with the DVD layout's slot 1 x of "0.4".
        QCOMPARE(TemplateFile::read(templates() + QStringLiteral("/Mine.tsy")).X1, QStringLiteral("0.4"));
        // Replacing a file adds no second entry.
        QCOMPARE(w.captions().count(QStringLiteral("Mine.tsy")), 1);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("layoutChosen");
        QTest::newRow("slash") << "CD/DVD" << true;
        QTest::newRow("asterisk") << "Best*" << true;
        // An empty name is refused like names containing "/" or "*".
        QTest::newRow("empty") << "" << true;
        // With no cover type chosen, even a valid name is refused.
        QTest::newRow("nothing laid out yet") << "Mine" << false;
    }
    void refusedSaves()
    {
        QFETCH(QString, name);
        QFETCH(bool, layoutChosen);
        Window w(home());
        if (layoutChosen)
            w.chooseCoverType("DVD Normal {0005}");
        const QStringList before = w.captions();
        const QStringList messages = test::runAnsweringModals([&w] { w.controller->saveLayoutAsTemplate(); },
                                                              {test::typeAndAccept(name)});
        QCOMPARE(messages.size(), 1);
        QVERIFY(!messages.first().isEmpty());
        QCOMPARE(w.captions(), before);
        // The caption list includes the header, so one less than its size is the number of
        // template files; an unchanged count means no file was written.
        QCOMPARE(QDir(templates()).entryList({"*.tsy*"}).size(), before.size() - 1);
    }

    void entryCaptionFromLanguageTexts()
    {
        Window english(home());
        QCOMPARE(english.form.SaveTemplate->text(), TemplateController::SaveCaption);
        QVERIFY(english.form.SaveTemplate->isEnabled());
        // Both windows share the same home; this reader supplies text only for the SaveTemplate
        // key.
        Window french(home(), [](const QString& key) {
            return key == QLatin1String("SaveTemplate") ? QStringLiteral("Enregistrer comme modèle…") : QString();
        });
        QCOMPARE(french.form.SaveTemplate->text(), QStringLiteral("Enregistrer comme modèle…"));
    }

    // The main window prints what a template lays out, and keeps its catalogue type for the next start.
    void mainWindowEndToEnd()
    {
        addTemplate(QStringLiteral("case.tsy"), "[POS]\nX1=1\nY1=2\nW1=12.0\nH1=24.5\n[DETAILS]\nTEMPNAME=Tall\n");
        QtPrinter printer;
        // The real main window, loaded from the same temporary home and printer.
        mode window(ProgramFolder(home()), printer);
        window.load();
        const test::ModeControls c(window);
        const int dvd = c.CoverType->findText(QStringLiteral("DVD Normal {0005}"));
        c.CoverType->setCurrentIndex(dvd);
        // setCurrentIndex alone does not emit activated, which Qt reserves for user choices, so
        // the signal is emitted by hand as a user's pick would.
        emit c.CoverType->activated(dvd);
        QAction* entry = nullptr;
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("Temps"))->actions())
            if (a->text() == QLatin1String("case.tsy"))
                entry = a;
        QVERIFY(entry);
        QVERIFY(test::runAnsweringModals([entry] { entry->trigger(); }).isEmpty());
        // The file's W1=12.0 and H1=24.5 appear swapped, as in loadThroughMenu.
        QCOMPARE(window.layout().slot1.w.text(), QStringLiteral("24.5"));
        QCOMPARE(window.layout().slot1.h.text(), QStringLiteral("12.0"));
        // The caption comes from the file's TEMPNAME.
        QCOMPARE(c.Cover1->text(), QStringLiteral("Tall"));
        QVERIFY(!c.PrintBoth->isEnabled());
        // Read back from disk: the stored type is still the catalogue one, not the template.
        SettingsFile settings(ProgramFolder(home()).settingsFile());
        QCOMPARE(settings.read(QStringLiteral("LastTemplateUsed")), QStringLiteral("DVD Normal {0005}"));
        // A cover type chosen afterwards replaces the template's geometry.
        const int cd = c.CoverType->findText(QStringLiteral("CD Jewel Case Front/Back"));
        c.CoverType->setCurrentIndex(cd);
        emit c.CoverType->activated(cd);
        QCOMPARE(window.layout(), catalogueLayout("CD Jewel Case Front/Back"));
    }
};

QTEST_MAIN(tst_TemplateController)
#include "tst_TemplateController.moc"
