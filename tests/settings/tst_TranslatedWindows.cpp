/*
 * Opens each window and message of the program, first in English and then in each other language
 * of the shipped language file. From each it collects the texts it shows, each with a path of
 * object names saying where. Both runs use the same opener, so texts are compared position by
 * position. A translated text that equals the English one fails when letters remain after removing
 * names that stay and words the language shares with English. A text also fails when it holds a
 * multi-word English phrase from the file.
 */
#include "NoPrinterMain.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "ModalHelper.h"
#include "Patience.h"
#include "SaneTestBackend.h"
#include "TestSupport.h"
#include "acquire/RemovableDrives.h"
#include "acquire/SaneScanner.h"
#include "acquire/ui/IMPO.h"
#include "acquire/ui/ScanDialog.h"
#include "acquire/ui/Scanner.h"
#include "acquire/ui/SourceDialog.h"
#include "base/ShippedData.h"
#include "base/Version.h"
#include "ui/PictureButton.h"
#include "app/ui/TSY.h"
#include "app/ui/mode.h"
#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/ui/Adjust.h"
#include "imaging/ui/EditSizer.h"
#include "online/InstallerSignature.h"
#include "online/ui/FindCover.h"
#include "online/ui/LUpdate.h"
#include "preview/ui/PreviewWindow.h"
#include "print/QtPrinter.h"
#include "print/ui/CalibrationWindow.h"
#include "print/ui/ExportPdfDialog.h"
#include "print/ui/PrintPreview.h"
#include "settings/CDS_CIni.h"
#include "settings/LanguageText.h"
#include "settings/MainWindowTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace tessaly;

namespace {

// One text a window shows, and where.
struct Shown {
    // Slash-joined path from the top window down to the widget, with " tip" added for tool tips;
    // it is used only in failure messages.
    QString where;
    QString text;
};
using Texts = QList<Shown>;

// "&&" shows as "&", a single "&" marks the shortcut letter.
QString withoutMarkers(QString marked)
{
    // Each "&" swallows the next character and keeps it, so "&&" gives "&" and "Save && &Close"
    // gives "Save & Close".
    static const QRegularExpression marker(QStringLiteral("&(.)"));
    return marked.replace(marker, QStringLiteral("\\1"));
}

void add(Texts& texts, const QString& where, const QString& text)
{
    // Blank texts are dropped in both languages alike, so the positions of the texts still line
    // up.
    if (!text.trimmed().isEmpty())
        texts.append({where, text});
}

// Uses the object name where one is set and the class name otherwise; for example, a nameless
// QLabel inside a window named AboutX gives "AboutX/QLabel".
QString placeOf(const QObject* o)
{
    QStringList names;
    for (; o; o = o->parent())
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return names.join(QLatin1Char('/'));
}

// A popup's own title is never shown; a submenu's is, as its entry.
Texts menuTexts(const QMenu& menu, bool titled)
{
    Texts texts;
    if (titled)
        add(texts, placeOf(&menu), withoutMarkers(menu.title()));
    for (const QAction* a : menu.actions()) {
        // Separators and hidden entries show no text to the user.
        if (a->isSeparator() || !a->isVisible())
            continue;
        // A submenu shows its title as an entry of its parent, so its texts are collected with the
        // title.
        if (a->menu())
            texts += menuTexts(*a->menu(), true);
        else
            add(texts, placeOf(&menu) + QLatin1Char('/') + a->objectName(), withoutMarkers(a->text()));
    }
    return texts;
}

// Title, labels, buttons, group boxes and tool tips of what the window shows, and its menus.
Texts windowTexts(QWidget& window)
{
    Texts texts;
    add(texts, placeOf(&window) + QStringLiteral(" title"), window.windowTitle());
    add(texts, placeOf(&window) + QStringLiteral(" tip"), window.toolTip());
    // findChildren searches the whole tree. Menus are gathered separately below, and widgets are
    // skipped when they belong to another top-level window or are hidden within this one.
    // isVisibleTo works even when the window itself has not been shown.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(w) || w->window() != &window || !w->isVisibleTo(&window))
            continue;
        const QString where = placeOf(w);
        if (const auto* label = qobject_cast<QLabel*>(w))
            add(texts, where, label->text());
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            add(texts, where, withoutMarkers(button->text()));
        else if (const auto* group = qobject_cast<QGroupBox*>(w))
            add(texts, where, group->title());
        // The tool tip of any widget counts, not only those of labels, buttons and group boxes.
        add(texts, where + QStringLiteral(" tip"), w->toolTip());
    }
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        // Each menu bar entry opens a menu whose title is shown in the bar.
        for (const QAction* a : main->menuBar()->actions())
            texts += menuTexts(*a->menu(), true);
        // Popup menus owned directly by the main window are read without their title, which never
        // shows.
        for (const QMenu* popup : window.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            texts += menuTexts(*popup, false);
    }
    return texts;
}

// A message box shows its title and its text.
Texts messageTexts(const QMessageBox& box)
{
    Texts texts;
    add(texts, QStringLiteral("message title"), box.windowTitle());
    add(texts, QStringLiteral("message"), box.text());
    return texts;
}

// Finds an open top-level window by object name, or gives nullptr when none is open.
QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return w;
    }
    return nullptr;
}

// A program folder with the shipped language file, a language chosen and the online servers
// pointed at a port where nothing answers, and the main window loaded in it.
class Session {
public:
    // Each session has its own temporary folder and settings, so the English run and the
    // translated run share no state.
    explicit Session(const QString& language)
        : folder(m_dir.path())
    {
        QVERIFY(QFile::copy(ShippedData::path(QStringLiteral("Language.dll")), folder.file(QStringLiteral("Language.dll"))));
        QFile settings(folder.settingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // The settings are written as an INI section that the main window reads when it loads.
        settings.write("[SETTINGS]\nLang=" + language.toLatin1() +
                       "\nUpdateServer=http://127.0.0.1:9\nCoverSitesServer=http://127.0.0.1:9\n");
        settings.close();
        // The main window is built on the session's folder and printer and loaded before any
        // opener runs.
        window = std::make_unique<mode>(folder, printer);
        window->load();
    }
    // The destructor body runs before the members are destroyed, so these windows are deleted
    // while the main window still exists. Deleting a name that is not open deletes nullptr and
    // does nothing.
    ~Session()
    {
        // Windows opened from the main window go before it.
        for (const char* name : {"AboutX", "LUpdate", "CoverSites", "FindCover", "Scanner", "InspectX", "InspectXClose", "IMPO"})
            delete topLevel(name);
    }

    // Fires the menu action with this object name, just as choosing the entry would.
    void trigger(const char* entry) { window->findChild<QAction*>(QLatin1String(entry))->trigger(); }
    // Gives slot 1 a plain 200x150 picture, which the colour, preview and zoom windows need before
    // they open.
    void givePicture()
    {
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        window->document().setPicture(1, picture);
    }
    LanguageText texts() const { return LanguageText(folder); }

private:
    // Declared before folder, so the directory exists before folder is built from its path.
    // Declared window last, so the main window is destroyed before the printer and folder it was
    // given.
    QTemporaryDir m_dir;

public:
    ProgramFolder folder;
    QtPrinter printer;
    std::unique_ptr<mode> window;
};

using Opener = std::function<Texts(Session&)>;

// Texts of a message box the action opens, read while it is open.
Texts messageOf(const std::function<void()>& action)
{
    Texts texts;
    test::answerNextMessageBox([&texts](QMessageBox* box) {
        texts = messageTexts(*box);
        box->reject();
    });
    action();
    return texts;
}

// QMap keeps the openers sorted by name, which fixes the order of the test rows. Each opener opens
// one window or message in the given session and returns its texts in a fixed order.
const QMap<QString, Opener>& windows()
{
    static const QMap<QString, Opener> openers{
        {"main window", [](Session& s) { return windowTexts(*s.window); }},
        {"splash", [](Session& s) {
             TSY splash([] {}, s.texts());
             return windowTexts(splash);
         }},
        {"About", [](Session& s) {
             s.trigger("About");
             return windowTexts(*topLevel("AboutX"));
         }},
        {"Live Update", [](Session& s) {
             s.trigger("Liveupdate");
             return windowTexts(*topLevel("LUpdate"));
         }},
        {"Live Update, check failed", [](Session& s) {
             s.trigger("Liveupdate");
             auto* update = static_cast<LUpdate*>(topLevel("LUpdate"));
             // A window that never gets there shows no texts, and fails the test.
             if (!QTest::qWaitFor([update] { return update->Outcome->isVisible(); }, test::Patience))
                 return Texts{};
             return windowTexts(*update);
         }},
        {"Live Update, download refused", [](Session& s) {
             // A local server offers an update list naming a version 999999 and an installer that
             // is a short shell script. The window is built directly on that list with the
             // built-in key.
             test::HttpTestServer server;
             server.serve("/Install.exe", QByteArray("#!/bin/sh\n"));
             server.serve("/Update.bin", "[APP]\nLatestAppVer=999999\nLatestAppDis=Tessaly 99\nLatestAppLoc=" +
                                             server.url("/Install.exe").toEncoded() + "\n");
             LUpdate update(s.folder, server.url("/Update.bin"), InstallerSignature(InstallerSignature::builtInKey()),
                            false, nullptr, s.texts());
             update.load();
             // Waits for the offered update to be listed; it is then ticked and Command1 is
             // clicked so the window shows its outcome.
             if (!QTest::qWaitFor([&update] { return update.List1->count() == 1; }, test::Patience))
                 return Texts{};
             update.List1->item(0)->setCheckState(Qt::Checked);
             update.Command1->click();
             if (!QTest::qWaitFor([&update] { return update.Outcome->isVisibleTo(&update); }, test::Patience))
                 return Texts{};
             return windowTexts(update);
         }},
        {"Find Cover Online", [](Session& s) {
             s.trigger("FindCoverOnline");
             return windowTexts(*topLevel("FindCover"));
         }},
        {"Find Cover Online, releases listed", [](Session& s) {
             test::HttpTestServer server;
             // The server address is written into the settings before the window opens, so the
             // search goes to the served sample results.
             server.serve("/ws/2/release", test::fileBytes(test::fixture(QStringLiteral("musicbrainz/search.json"))));
             s.window->context().settings.write(QStringLiteral("MusicBrainzServer"), server.base());
             s.trigger("FindCoverOnline");
             auto* find = static_cast<FindCover*>(topLevel("FindCover"));
             find->SearchText->setText(QStringLiteral("Long Way Round"));
             find->SearchButton->click();
             if (!QTest::qWaitFor([find] { return find->Results->topLevelItemCount() > 0; }, test::Patience))
                 return Texts{};
             return windowTexts(*find);
         }},
        {"Cover Sites", [](Session& s) {
             s.trigger("CoverSite");
             return windowTexts(*topLevel("CoverSites"));
         }},
        {"Edit Cover Size", [](Session& s) {
             s.trigger("Editsize1");
             return windowTexts(*s.window->findChild<EditSizer*>());
         }},
        {"Adjust colour", [](Session& s) {
             s.givePicture();
             s.trigger("Colour");
             return windowTexts(*s.window->findChild<Adjust*>());
         }},
        {"export question", [](Session& s) {
             ExportPdfDialog dialog({"DVD Front\\Back Cover", "DVD Inlay", true, true, ExportChoice::BothOnOneSheet},
                                    s.texts(), nullptr);
             return windowTexts(dialog);
         }},
        {"print preview", [](Session& s) {
             PrintPreview preview(std::make_unique<QPrinter>(), [](QPrinter&) {}, s.texts(), nullptr);
             return windowTexts(preview);
         }},
        {"print preview of a sheet that cannot be made", [](Session& s) {
             // The paint function throws InvalidPicture, and refresh runs it, so the preview shows
             // the error's text.
             PrintPreview preview(std::make_unique<QPrinter>(),
                                  [](QPrinter&) { throw RuntimeError::of(Err::InvalidPicture); }, s.texts(), nullptr);
             preview.refresh();
             return windowTexts(preview);
         }},
        {"calibration", [](Session& s) {
             CalibrationWindow calibration(QStringLiteral("PDF"), s.folder.settingsFile(), s.texts());
             return windowTexts(calibration);
         }},
        {"calibration without a printer", [](Session& s) {
             // Opened from the main window, unlike the calibration above, which is given the
             // printer name "PDF".
             s.trigger("Calibration");
             return windowTexts(*s.window->findChild<CalibrationWindow*>());
         }},
        {"print preview without a printer", [](Session& s) {
             s.givePicture();
             s.trigger("PrintPreview");
             return windowTexts(*s.window->findChild<PrintPreview*>());
         }},
        {"printer settings without a printer", [](Session& s) { return messageOf([&s] { s.trigger("PrintSet"); }); }},
        {"exit question", [](Session& s) { return messageOf([&s] { s.trigger("Exitt"); }); }},
        {"template name", [](Session& s) {
             // The dialog is modal, so its texts are read and it is rejected from the handler
             // before the trigger returns.
             Texts texts;
             test::answerNextModal([&texts](QWidget* dialog) {
                 texts = windowTexts(*dialog);
                 static_cast<QDialog*>(dialog)->reject();
             });
             s.trigger("SaveTemplate");
             return texts;
         }},
        {"scanner, after a scan", [](Session& s) {
             s.trigger("FrScanner");
             auto* scanner = static_cast<Scanner*>(topLevel("Scanner"));
             // The import and save buttons show once a picture was scanned.
             for (QPushButton* b : {scanner->Command4, scanner->Command5, scanner->Command6})
                 b->show();
             return windowTexts(*scanner);
         }},
        {"scanner source", [](Session& s) {
             SourceDialog dialog({}, QString(), nullptr, s.texts());
             return windowTexts(dialog);
         }},
        {"scan", [](Session& s) {
             // Device "test:0" comes from the SANE test backend set up in initTestCase.
             SaneScanner device(QStringLiteral("test:0"));
             ScanDialog dialog(device, s.folder.file(QStringLiteral("scan.bmp")), nullptr, s.texts());
             return windowTexts(dialog);
         }},
        {"camera, no drive found", [](Session& s) {
             const QString nowhere = s.folder.file(QStringLiteral("none"));
             // All three drive paths point at a folder that does not exist, so loading finds no
             // drive and shows a message. The window is deleted under the name IMPO when the
             // session ends.
             auto* camera = new IMPO(ImportTexts([] { return true; }, s.texts()), RemovableDrives(nowhere, nowhere, nowhere),
                                     [] { return nullptr; });
             Texts texts = messageOf([camera] { camera->load(); });
             return texts + windowTexts(*camera);
         }},
        {"preview", [](Session& s) {
             s.givePicture();
             // Clicking the first picture button opens the preview window.
             QTest::mouseClick(s.window->findChild<PictureButton*>(QStringLiteral("inspect1")), Qt::LeftButton);
             return windowTexts(*topLevel("InspectX"));
         }},
        {"zoom", [](Session& s) {
             s.givePicture();
             QTest::mouseClick(s.window->findChild<PictureButton*>(QStringLiteral("inspect1")), Qt::LeftButton);
             auto* preview = static_cast<InspectX*>(topLevel("InspectX"));
             // Emitting the zoom request directly opens the zoom window with the given picture,
             // caption and size.
             emit preview->zoomRequested(s.window->document().picture(1), QStringLiteral("DVD Inlay"), QSize(400, 300));
             return windowTexts(*topLevel("InspectXClose"));
         }},
    };
    return openers;
}

// Reads every key and text of one section of the shipped language file; keys and values come back
// as two lists with matching positions.
QHash<QString, QString> section(const QString& language)
{
    CDS_CIni ini;
    ini.setFilename(ShippedData::path(QStringLiteral("Language.dll")));
    QStringList keys, values;
    ini.ReadSection(language, keys, values);
    QHash<QString, QString> texts;
    for (qsizetype i = 0; i < keys.size(); ++i)
        texts.insert(keys.at(i), values.at(i));
    return texts;
}

// Names that stay as they are in every language: the program and its server, formats and media,
// unit symbols, the address of the web site, the cover catalogue's case types and their parts
// (as the catalogue, templates and batch jobs name them) and the user's template files.
QStringList namesThatStay(const ProgramFolder& folder)
{
    // Catalogue entries and their captions are added below, and so are the names of files in the
    // folder's Templates directory.
    QStringList names{"Tessaly", "TSY", "PDF", "CD", "DVD", "A4", "cm", "mm", QLatin1String(Version::WebAddress)};
    for (const QString& entry : CoverCatalogue::entries()) {
        names << entry;
        if (const CoverType* type = CoverCatalogue::find(entry))
            names << type->caption1 << type->caption2;
    }
    for (const QFileInfo& file : QDir(folder.file(QStringLiteral("Templates"))).entryInfoList(QDir::Files))
        names << file.fileName();
    return names;
}

// Words these languages write as English does; every other text that a window shows as in
// English is a text left untranslated.
const QHash<QString, QStringList>& sameAsEnglish()
{
    static const QHash<QString, QStringList> words{
        {"French", {"Mode", "Normal", "Version", "Scanner", "Port", "OK"}},
        {"Italian", {"Info", "File", "Scanner", "DPI", "OK"}},
        {"Spanish", {"Normal", "Error", "OK"}},
        {"German", {"Info", "Normal", "Status", "Version", "Website", "Scanner", "Revision", "Cover", "DPI", "OK"}},
    };
    return words;
}

// True for two or more letters in a row in any script, so numbers, symbols and single letters left
// over do not count; for example, "300 DPI" without "DPI" leaves "300 ", which has no words.
bool hasWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    return text.contains(word);
}

} // namespace

class tst_TranslatedWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_sane;

private slots:
    // The SANE test backend is set up once, before any window is opened.
    void initTestCase() { test::useSaneTestBackend(m_sane, {}); }

    // Each text of each window, in each language, differs from the English one, unless it is
    // made only of names that stay and of texts the language file gives alike in both; and no
    // English phrase of the file stands inside it.
    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        for (const QString& window : windows().keys()) {
            // Every language in the list except the first is paired with every window.
            for (const QString& language : MainWindowTexts::languages().mid(1))
                QTest::newRow(qPrintable(window + ", " + language)) << window << language;
        }
    }
    void everyTextIsTranslated()
    {
        QFETCH(QString, window);
        QFETCH(QString, language);
        const Opener& open = windows().value(window);
        Texts english, translated;
        QStringList stay;
        {
            Session s(QStringLiteral("English"));
            english = open(s);
            stay = namesThatStay(s.folder);
        }
        {
            Session s(language);
            translated = open(s);
        }
        const auto listed = [](const Texts& texts) {
            QStringList lines;
            for (const Shown& t : texts)
                lines << t.where + ": " + t.text;
            return lines.join('\n');
        };
        // An opener that timed out gives no texts, and that fails here.
        QVERIFY2(!english.isEmpty(), qPrintable(window));
        // The texts are compared position by position, so both runs must show the same number of
        // texts; on failure both lists are printed.
        QVERIFY2(english.size() == translated.size(),
                 qPrintable("English:\n" + listed(english) + "\n" + language + ":\n" + listed(translated)));

        QStringList alike = stay + sameAsEnglish().value(language);
        QStringList englishOnly;
        for (const QString& text : section(QStringLiteral("English"))) {
            // Only English texts of two or more words count as phrases, and none that are allowed
            // to stay alike.
            if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 2 && !alike.contains(text))
                englishOnly << text;
        }
        // Longest first, so a name that holds a shorter one is removed whole before the shorter
        // one can cut it apart.
        std::sort(alike.begin(), alike.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });

        QStringList problems;
        for (qsizetype i = 0; i < translated.size(); ++i) {
            const Shown& shown = translated.at(i);
            // Only a text identical to the English one is checked for leftover words.
            if (shown.text == english.at(i).text) {
                QString left = shown.text;
                for (const QString& name : std::as_const(alike))
                    left.remove(name);
                if (hasWords(left))
                    problems << shown.where + ": \"" + shown.text + "\" is the English text";
            }
            // Every shown text is searched for English phrases, whether or not it matches the
            // English one.
            for (const QString& phrase : std::as_const(englishOnly)) {
                if (shown.text.contains(phrase))
                    problems << shown.where + ": \"" + shown.text + "\" holds the English \"" + phrase + "\"";
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

// Uses QApplication because the tests build widgets.
TESSALY_NO_PRINTER_MAIN(tst_TranslatedWindows, QApplication)

#include "tst_TranslatedWindows.moc"
