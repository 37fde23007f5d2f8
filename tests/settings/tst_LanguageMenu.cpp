/*
 * Drives the main window through its language menu and checks which texts its controls show. Each
 * test runs in a fresh temporary program folder holding a copy of the shipped language file.
 * open() builds and loads a window from that folder, and snapshot() records every
 * language-controlled caption and tool tip by object name, so whole windows can be compared before
 * and after a choice. The tests damage the language or settings file in chosen ways. They then
 * check the stored Lang value, which language entry carries the check mark, and that the texts fit
 * the window's fixed layout.
 */
#include "Patience.h"
#include "base/ShippedData.h"
#include "ui/ElidedLabel.h"
#include "settings/LanguageText.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "catalogue/CoverCatalogue.h"
#include "print/QtPrinter.h"
#include "settings/MainWindowTexts.h"

#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QtTest>

using namespace tessaly;

namespace {

// A control of the main window by its objectName, as a user's tool finds it.
template <typename T> T* control(const QWidget& w, const char* name)
{
    // qFatal aborts the whole test run rather than failing one check, so a renamed control stops
    // every later test at once.
    T* found = w.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// What a control shows for a kind of text: a menu its title, an entry or label its caption.
QString shown(QObject* control, ControlText::Kind kind)
{
    // A control the snapshot could not find shows as this marker, so a vanished fixed caption
    // makes a comparison fail instead of dereferencing null.
    if (!control)
        return QStringLiteral("<missing>");
    if (kind == ControlText::ToolTip)
        return qobject_cast<QWidget*>(control)->toolTip();
    // A doubled ampersand stands for a literal one, so it is parked as a control character while
    // single markers are removed, then put back: "&File" gives "File" and "Save && Exit" gives
    // "Save & Exit".
    if (auto* m = qobject_cast<QMenu*>(control)) // without the menu bar's mnemonic marker
        return QString(m->title()).replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (auto* a = qobject_cast<QAction*>(control))
        return a->text();
    return control->property("text").toString(); // labels, and the picture boxes' hints
}

using Snapshot = QMap<QString, QString>;

// The controls the language sets, and texts that no language changes: the catalogue's names of
// the cover parts and the resolutions' numbers.
const QList<ControlText>& languageControls()
{
    // Built once with a reader that returns each key unchanged; only each entry's objectName and
    // kind are used here, and the composed text is ignored.
    static const QList<ControlText> controls = MainWindowTexts::compose([](const QString& key) { return key; });
    return controls;
}
const QStringList& fixedCaptions()
{
    static const QStringList names{"Cover1", "cover2", "menu150dpi"};
    return names;
}

// Keys are object names, with " tip" appended for tool tips, so a control with both a caption and
// a tip gets two entries. Composed controls the window lacks are left out, while every fixed
// caption gets an entry, "<missing>" if absent.
Snapshot snapshot(QObject& window)
{
    Snapshot texts;
    for (const ControlText& t : languageControls()) {
        QObject* control = window.findChild<QObject*>(t.objectName);
        if (control)
            texts.insert(t.objectName + (t.kind == ControlText::ToolTip ? " tip" : ""), shown(control, t.kind));
    }
    for (const QString& name : fixedCaptions())
        texts.insert(name, shown(window.findChild<QObject*>(name), ControlText::Caption));
    return texts;
}

// Gives an empty array if the shipped file cannot be opened.
QByteArray shippedFile()
{
    QFile f(ShippedData::path("Language.dll"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shipped file without the named sections.
QByteArray withoutSections(const QStringList& sections)
{
    QByteArray out;
    // A header line turns skipping on or off for everything up to the next header, so lines before
    // the first header are always kept. With {"German"}, "[German]" starts skipping and a
    // following "[Spanish]" ends it. Names are compared with their letter case.
    bool skipping = false;
    for (const QByteArray& line : shippedFile().split('\n')) {
        if (line.startsWith('['))
            skipping = sections.contains(QString::fromLatin1(line.mid(1, line.indexOf(']') - 1)));
        // Each kept line gets its newline back, so the result ends with one more newline than the
        // file had.
        if (!skipping)
            out += line + '\n';
    }
    return out;
}

} // namespace

// m_dir and m_printer are replaced for each test by init(). m_window holds the window that open()
// last built; it is owned here and deleted on every reopen and in cleanup().
class tst_LanguageMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtPrinter> m_printer;
    mode* m_window = nullptr;

    // Usable only between init() and cleanup(), as it dereferences m_dir.
    ProgramFolder folder() const { return ProgramFolder(m_dir->path()); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(folder().file(name));
        // QVERIFY returns only from this helper, so the calling test keeps running after a failed
        // open, with the failure recorded.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Replaces the whole settings file with a single SETTINGS section that holds only Lang.
    void setLang(const QByteArray& value) { writeFile("Settings.ini", "[SETTINGS]\nLang=" + value + "\n"); }
    mode& open()
    {
        // Deleting the previous window first makes each call a restart: the new window sees only
        // what the earlier one left in the folder's files. The returned reference stays valid
        // until the next open() or cleanup().
        delete m_window;
        m_window = new mode(folder(), *m_printer);
        m_window->load();
        return *m_window;
    }
    // The captions a window has before any language is applied.
    Snapshot design()
    {
        // Built without load(), so neither the language file nor the settings file has been
        // applied; the window is destroyed when design() returns.
        mode fresh(folder(), *m_printer);
        Snapshot designed = snapshot(fresh);
        // The first start lays out the DVD type the box shows; its captions name the slots.
        const CoverType* dvd = CoverCatalogue::find(QLatin1String(CoverCatalogue::QuickDvd));
        designed[QStringLiteral("Cover1")] = dvd->caption1;
        designed[QStringLiteral("cover2")] = dvd->caption2;
        return designed;
    }
    QAction* entry(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    QList<QAction*> languageEntries()
    {
        QList<QAction*> entries;
        for (const char* name : {"English", "French", "Italian", "Spanish", "German"})
            entries << entry(name);
        return entries;
    }
    // Names of the checked entries in menu order, joined by commas. One mark gives "German", two
    // would give "English,German" and none gives an empty string, so each comparison also proves
    // there is exactly one mark.
    QString checkedLanguages()
    {
        QStringList checked;
        for (QAction* a : languageEntries()) {
            if (a->isChecked())
                checked << a->objectName();
        }
        return checked.join(',');
    }
    // Reads Lang back from the settings file on disk rather than from the window, so it shows what
    // was actually written.
    QString storedLang() { return SettingsFile(folder().settingsFile()).read("Lang"); }

private slots:
    void init()
    {
        // No settings file is written, so each window starts as on a first run unless a test
        // writes one.
        m_dir = std::make_unique<QTemporaryDir>();
        m_printer = std::make_unique<QtPrinter>();
        writeFile("Language.dll", shippedFile());
    }
    void cleanup()
    {
        // The window is deleted before the printer and the folder it was built from.
        delete m_window;
        m_window = nullptr;
        m_printer.reset();
        m_dir.reset();
    }

    void firstStartAppliesEnglish()
    {
        const Snapshot designed = design();
        mode& w = open();
        // With no settings file present, English is both applied and written to it.
        QCOMPARE(storedLang(), QStringLiteral("English"));
        QCOMPARE(checkedLanguages(), QStringLiteral("English"));
        for (QAction* a : languageEntries())
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // English reproduces every designed caption; the tool tips are new.
        const Snapshot applied = snapshot(w);
        // Only captions are compared here; the four tips that follow are checked against their
        // English wording instead.
        for (auto it = designed.begin(); it != designed.end(); ++it) {
            if (!it.key().endsWith(" tip"))
                QCOMPARE(applied.value(it.key()), it.value());
        }
        // The doubled backslash in each literal is a single backslash in the tip.
        QCOMPARE(control<PictureButton>(w, "print1")->toolTip(), QStringLiteral("Print This Cover \\ Label Only"));
        QCOMPARE(control<PictureDisplay>(w, "Image2")->toolTip(), QStringLiteral("Click Here To Load Your Cover \\ Label"));
        QCOMPARE(control<PictureButton>(w, "settings2")->toolTip(), QStringLiteral("Cover \\ Label Adjustments"));
        QCOMPARE(control<PictureButton>(w, "PrintBoth")->toolTip(), QStringLiteral("Print Both"));

        // Choosing the checked entry again keeps its mark.
        entry("English")->trigger();
        QCOMPARE(checkedLanguages(), QStringLiteral("English"));
    }

    void frenchChangesEveryText()
    {
        mode& w = open();
        // This baseline comes from a loaded first-start window, so every French text is compared
        // against the English one.
        const Snapshot english = snapshot(w);
        entry("French")->trigger();
        QCOMPARE(storedLang(), QStringLiteral("French"));
        QCOMPARE(checkedLanguages(), QStringLiteral("French"));
        const Snapshot french = snapshot(w);
        const QStringList sameWord{"Modeset", "Normal"}; // "Mode" and "Normal" in both
        for (const ControlText& t : languageControls()) {
            const QString name = t.objectName + (t.kind == ControlText::ToolTip ? " tip" : "");
            // Controls the window lacks, and the two whose French and English words match, are not
            // checked.
            if (!english.contains(name) || sameWord.contains(name))
                continue;
            QVERIFY2(!french.value(name).isEmpty(), qPrintable(name));
            QVERIFY2(french.value(name) != english.value(name), qPrintable(name + ": " + french.value(name)));
        }
        // The fixed captions must come through the switch unchanged.
        for (const QString& name : fixedCaptions())
            QCOMPARE(french.value(name), english.value(name));
        QCOMPARE(control<QAction>(w, "TSYOpen")->text(), QStringLiteral("Ouvrir une jaquette"));
        QCOMPARE(control<QAction>(w, "OpenCoverB")->text(), QStringLiteral("Ouvrir une jaquette"));
        QCOMPARE(control<QAction>(w, "SaveTSYCoverB")->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(w.findChild<QAction*>("Colour2")->text(), QStringLiteral("Couleurs"));
        QCOMPARE(control<QLabel>(w, "Label3")->text(), QString::fromUtf8("Qualité:"));
        QCOMPARE(w.findChild<QAction*>("RotateCW2")->text(), QString::fromUtf8("Rotation de 90° à droite"));
        QCOMPARE(w.findChild<QMenu*>("Aboutmn")->title(), QStringLiteral("&Infos"));
        QCOMPARE(control<QMenu>(w, "PrintQual")->title(), QString::fromUtf8("Qualité d'impression"));
        QCOMPARE(control<QLabel>(w, "QualityCap")->text(), QStringLiteral("Normale"));
        // Only the French prefix of the status line is checked.
        QVERIFY2(control<QLabel>(w, "status")->text().startsWith(QString::fromUtf8("État:")),
                 qPrintable(control<QLabel>(w, "status")->text()));

        entry("English")->trigger();
        // Going back to English must restore every text exactly, so nothing of French is left
        // behind.
        QCOMPARE(snapshot(w), english);
    }

    void languageWithoutSectionKeepsTheTexts()
    {
        // The file keeps every section except German.
        writeFile("Language.dll", withoutSections({"German"}));
        mode& w = open();
        const Snapshot english = snapshot(w);
        entry("German")->trigger();
        QCOMPARE(storedLang(), QStringLiteral("German"));
        QCOMPARE(checkedLanguages(), QStringLiteral("German"));
        // German is stored and marked even though its section is gone, while the English texts
        // stay.
        QCOMPARE(snapshot(w), english);

        // After a switch the previous language's texts stay.
        entry("Spanish")->trigger();
        const Snapshot spanish = snapshot(w);
        QVERIFY(spanish != english);
        entry("German")->trigger();
        QCOMPARE(checkedLanguages(), QStringLiteral("German"));
        // Choosing German after Spanish must leave the Spanish snapshot, not the English one.
        QCOMPARE(snapshot(w), spanish);
    }

    void missingFilesKeepTheDesign_data()
    {
        // Each row breaks the language file in one way; every row expects the designed captions
        // both at start and after a choice.
        QTest::addColumn<QString>("damage");
        QTest::newRow("no file") << "remove";
        QTest::newRow("not a text file") << "binary";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("no Inspect") << "inspect";
    }
    void missingFilesKeepTheDesign()
    {
        QFETCH(QString, damage);
        // Every row begins by removing the copied file; the other rows then put damaged content or
        // a folder in its place.
        QFile::remove(folder().file("Language.dll"));
        if (damage == "binary") {
            QByteArray noise;
            // Writes 20000 computed bytes in place of text.
            for (int i = 0; i < 20000; ++i)
                noise.append(char((i * 73 + 11) % 256));
            writeFile("Language.dll", noise);
        } else if (damage == "folder") {
            // A folder at the file's path cannot be opened as a file.
            QVERIFY(QDir().mkpath(folder().file("Language.dll")));
        } else if (damage == "inspect") {
            // Every occurrence of "Inspect=" is renamed, so all sections remain but none has an
            // Inspect key. The test expects this to count like no language file at all.
            writeFile("Language.dll", shippedFile().replace("Inspect=", "Inspected="));
        }
        const Snapshot designed = design();
        mode& w = open();
        QCOMPARE(snapshot(w), designed);
        // The marks follow the start's default and the later choice, while the texts never change.
        QCOMPARE(checkedLanguages(), QStringLiteral("English"));
        entry("Italian")->trigger();
        QCOMPARE(snapshot(w), designed);
        QCOMPARE(checkedLanguages(), QStringLiteral("Italian"));
    }

    void sectionWithoutColour()
    {
        QByteArray file = shippedFile();
        // Drops every line that sets Colour to Colour. The two Colour entries then show empty text
        // rather than their designed caption, while the keys around them still read.
        file.replace("\nColour=Colour\n", "\n");
        writeFile("Language.dll", file);
        mode& w = open();
        for (const char* name : {"Colour", "Colour2"})
            QCOMPARE(w.findChild<QAction*>(name)->text(), QString());
        for (const auto& [name, text] : QList<std::pair<const char*, const char*>>{{"Brightness", "Brightness"},
                                                                                   {"Brightness2", "Brightness"},
                                                                                   {"contrast", "Contrast"},
                                                                                   {"contrast2", "Contrast"},
                                                                                   {"Editsize1", "Edit Size"},
                                                                                   {"Editsize2", "Edit Size"}})
            QCOMPARE(w.findChild<QAction*>(name)->text(), QString::fromLatin1(text));
        QCOMPARE(w.findChild<QMenu*>("Rotate2")->title(), QStringLiteral("Rotate"));
    }

    void langEditedByHand_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("extraSection");
        QTest::addColumn<QString>("templatesMenu");
        // Lang is written by hand. A section of that name is used when present, its name matched
        // without regard to letter case; without one the English Templates title stays.
        QTest::newRow("own name with its section")
            << QByteArray("Klingon") << QByteArray("[Klingon]\nInspect=nuD\nTemplates=tlhegh\n") << "tlhegh";
        QTest::newRow("own name without a section") << QByteArray("Klingon") << QByteArray() << "Templates";
        QTest::newRow("a language in other letter case") << QByteArray("gERMAN") << QByteArray() << "Vorlagen";
    }
    void langEditedByHand()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, extraSection);
        QFETCH(QString, templatesMenu);
        // Any extra section is appended after the shipped ones.
        writeFile("Language.dll", shippedFile() + extraSection);
        setLang(lang);
        mode& w = open();
        QCOMPARE(control<QMenu>(w, "Temps")->title(), templatesMenu);
        // The hand-written value is left as it is, letter case included.
        QCOMPARE(storedLang(), QString::fromLatin1(lang));
        QCOMPARE(checkedLanguages(), QStringLiteral("English")); // as designed: no mark changes
    }

    void choiceLastsAcrossRestarts()
    {
        // The second open() discards this window, so the Spanish texts can only come from the
        // stored Lang.
        open();
        entry("Spanish")->trigger();
        mode& again = open();
        QCOMPARE(checkedLanguages(), QStringLiteral("Spanish"));
        QCOMPARE(control<QLabel>(again, "Label7")->text(), QString::fromUtf8("Selección rápida"));
        QCOMPARE(control<QMenu>(again, "Filez")->title(), QStringLiteral("&Archivo"));
    }

    void choiceAppliesWhenSettingsCannotBeWritten()
    {
        // A folder where the settings file belongs makes every write to it fail.
        QVERIFY(QDir().mkpath(folder().settingsFile()));
        mode& w = open();
        QCOMPARE(checkedLanguages(), QStringLiteral("English"));
        entry("Italian")->trigger();
        QCOMPARE(checkedLanguages(), QStringLiteral("Italian"));
        QCOMPARE(control<QMenu>(w, "Filez")->title(), QStringLiteral("&File"));
        // The Italian texts apply even though Lang could not be stored.
        QCOMPARE(control<QMenu>(w, "Settings")->title(), QStringLiteral("&Impostazioni"));
    }

    void choiceForTheRunIsSaidOnce()
    {
        QVERIFY(QDir().mkpath(folder().settingsFile()));
        mode& w = open();
        // Counts only message boxes named ActionNotice among the window's children.
        const auto notices = [&w] { return w.findChildren<QMessageBox*>(QStringLiteral("ActionNotice")); };
        // The start says in a box of its own that nothing can be saved, once the window is up.
        QVERIFY(notices().isEmpty());
        w.show();
        TRY_COMPARE(notices().size(), 1);
        QVERIFY(notices().constFirst()->isVisible());
        // The notice names the settings file's path.
        QVERIFY2(notices().constFirst()->text().contains(folder().settingsFile()), qPrintable(notices().constFirst()->text()));

        // The run speaks the chosen language, the windows made later and the status line too, and
        // says once, in that language, that the choice will not outlive the run.
        entry("Italian")->trigger();
        const QString forRun = QString::fromUtf8("La lingua vale fino alla chiusura di Tessaly; non può essere salvata: ") +
                               folder().settingsFile();
        // The same sentence follows the Italian status label.
        QCOMPARE(control<QLabel>(w, "status")->text(), QStringLiteral("Stato: ") + forRun);
        TRY_COMPARE(notices().size(), 2);
        QCOMPARE(notices().constLast()->text(), forRun);
        // A LanguageText made afresh from the folder reports the run's choice, though the settings
        // file could not be written.
        QCOMPARE(LanguageText(folder()).language(), QStringLiteral("Italian"));
        entry("German")->trigger();
        QCOMPARE(LanguageText(folder()).language(), QStringLiteral("German"));
        QCOMPARE(control<QMenu>(w, "Settings")->title(), QStringLiteral("&Einstellungen"));
        // Events are processed so that a notice for the German choice would have appeared; the
        // count must stay at two.
        QCoreApplication::processEvents();
        QCOMPARE(notices().size(), 2);
    }

    void textsFitTheFixedWindow_data()
    {
        QTest::addColumn<QString>("language");
        // One row per language that MainWindowTexts offers, named after the language.
        for (const QString& language : MainWindowTexts::languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void textsFitTheFixedWindow()
    {
        QFETCH(QString, language);
        mode& w = open();
        // Size and the menu bar's height at this width are taken before the switch; a menu bar
        // wrapped onto a second row by longer titles would change the height.
        const QSize size = w.size();
        const int menuRow = w.menuBar()->heightForWidth(w.width());
        entry(qPrintable(language))->trigger();
        for (QLabel* label : {control<QLabel>(w, "Label1"), control<QLabel>(w, "Label2"), control<QLabel>(w, "Label3"),
                              control<QLabel>(w, "Label7"), control<QLabel>(w, "Tagline"), control<QLabel>(w, "QualityCap")}) {
            // Measured in the label's own font, so a label passes only if its whole text fits
            // without clipping.
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(needed <= label->width(), qPrintable(QStringLiteral("%1 \"%2\" needs %3 of %4 pixels")
                                                              .arg(label->objectName(), label->text())
                                                              .arg(needed)
                                                              .arg(label->width())));
        }
        // Each label must end left of the control it names, so a grown label cannot cover its
        // field.
        QVERIFY(control<QLabel>(w, "Label1")->geometry().right() < control<QComboBox>(w, "CoverType")->x());
        QVERIFY(control<QLabel>(w, "Label3")->geometry().right() < control<QLabel>(w, "QualityCap")->x());
        QVERIFY(control<QLabel>(w, "Label7")->geometry().right() < control<QRadioButton>(w, "Option1_0")->x());
        QVERIFY(control<QLabel>(w, "Label2")->geometry().right() < control<QLineEdit>(w, "Text1")->x());
        // The status line and the printer field share a row: each cuts its own text instead of
        // running into the other.
        const auto* status = qobject_cast<ElidedLabel*>(control<QLabel>(w, "status"));
        const auto* printer = qobject_cast<ElidedLabel*>(control<QLabel>(w, "FoundPrinter"));
        // Both must be ElidedLabels; with a plain QLabel the cast gives null and this check fails.
        QVERIFY(status && printer);
        QVERIFY(status->geometry().right() < printer->x());
        // The menu must not wrap and the window must keep its fixed size.
        QCOMPARE(w.menuBar()->heightForWidth(w.width()), menuRow);
        QCOMPARE(w.size(), size);
    }
};

QTEST_MAIN(tst_LanguageMenu)
#include "tst_LanguageMenu.moc"
