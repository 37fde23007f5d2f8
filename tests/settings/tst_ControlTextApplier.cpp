/*
 * Tests that ControlTextApplier::apply sets the texts of a main window's labels, buttons, menus
 * and actions by object name. Each entry gives a name, a kind (caption or tooltip), a text and,
 * optionally, a flag. The first test checks several things. A dialog child's control with a
 * matching name keeps its text. An entry that names no control changes nothing. Menu bar titles
 * gain a leading "&", and an "&" inside a text stays visible. The second test checks that flagged
 * entries given empty texts bring back each control's built-in text.
 */
#include "settings/ui/ControlTextApplier.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace tessaly;

class tst_ControlTextApplier : public QObject {
    Q_OBJECT

private slots:
    void setsEachKindOfControl()
    {
        QMainWindow window;
        // A dialog opened from the window, made first so that a search meets its controls first.
        auto* dialog = new QDialog(&window);
        auto* dialogLabel = new QLabel(QStringLiteral("Red"), dialog);
        dialogLabel->setObjectName(QStringLiteral("Label1"));
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        auto* label = new QLabel(QStringLiteral("Quality:"), central);
        label->setObjectName(QStringLiteral("Label1"));
        auto* button = new QPushButton(central);
        button->setObjectName(QStringLiteral("print1"));
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
        file->setObjectName(QStringLiteral("Filez"));
        auto* import = new QMenu(QStringLiteral("Import"), file);
        import->setObjectName(QStringLiteral("ImpZ"));
        file->addMenu(import);
        QAction* exit = file->addAction(QStringLiteral("Exit"));
        exit->setObjectName(QStringLiteral("Exitt"));

        // "Label1" names both the dialog's label and the central label, and "SaveTemplate" names
        // no control, so apply must pass over it without touching anything.
        ControlTextApplier::apply(window, {{"Label1", ControlText::Caption, "Qualité:"},
                                           {"print1", ControlText::ToolTip, "Imprimer"},
                                           {"Filez", ControlText::Caption, "Fichier"},
                                           {"ImpZ", ControlText::Caption, "Importer"},
                                           {"Exitt", ControlText::Caption, "Noir & blanc"},
                                           {"SaveTemplate", ControlText::Caption, "Enregistrer"}});
        QCOMPARE(label->text(), QStringLiteral("Qualité:"));
        // The dialog's label shares the name and is created first, yet it must keep "Red" while
        // the central label changes.
        QCOMPARE(dialogLabel->text(), QStringLiteral("Red"));
        QCOMPARE(button->toolTip(), QStringLiteral("Imprimer"));
        // A ToolTip entry sets only the tooltip; the button had no text before and must still have
        // none.
        QCOMPARE(button->text(), QString());
        // Menu bar titles get their first letter as mnemonic.
        QCOMPARE(file->title(), QStringLiteral("&Fichier"));
        // The submenu's title is read through its menu action and, unlike the menu bar title, it
        // gains no "&".
        QCOMPARE(import->menuAction()->text(), QStringLiteral("Importer"));
        // An "&" from the file is shown, not taken as a shortcut marker.
        QCOMPARE(exit->iconText(), QStringLiteral("Noir & blanc"));
    }

    // A language file older than an entry of the program's own has no text for it: the entry
    // shows its designed text again, whatever language showed before.
    void ownEntryWithoutATextShowsItsDesign()
    {
        QMainWindow window;
        QMenu* info = window.menuBar()->addMenu(QStringLiteral("&Info"));
        info->setObjectName(QStringLiteral("Aboutmn"));
        QAction* entry = info->addAction(QStringLiteral("Print Both"));
        entry->setObjectName(QStringLiteral("PrintBothEntry"));
        auto* tagline = new QLabel(QStringLiteral("covers & labels"), &window);
        tagline->setObjectName(QStringLiteral("Tagline"));
        const auto apply = [&window](const QString& menu, const QString& action, const QString& label) {
            // Every entry carries the flag set to true, so an empty text falls back to the text
            // the control was built with.
            ControlTextApplier::apply(window, {{"Aboutmn", ControlText::Caption, menu, true},
                                               {"PrintBothEntry", ControlText::Caption, action, true},
                                               {"Tagline", ControlText::Caption, label, true}});
        };
        apply("Infos", "Imprimer les deux", "jaquettes");
        QCOMPARE(info->title(), QStringLiteral("&Infos"));
        QCOMPARE(entry->text(), QStringLiteral("Imprimer les deux"));
        QCOMPARE(tagline->text(), QStringLiteral("jaquettes"));
        // Empty texts stand for a language file without these keys. The menu title must come back
        // with its own "&", and the label with its literal "&".
        apply(QString(), QString(), QString());
        QCOMPARE(info->title(), QStringLiteral("&Info"));
        QCOMPARE(entry->text(), QStringLiteral("Print Both"));
        QCOMPARE(tagline->text(), QStringLiteral("covers & labels"));
    }
};

QTEST_MAIN(tst_ControlTextApplier)
#include "tst_ControlTextApplier.moc"
