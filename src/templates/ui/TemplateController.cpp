/*
 * Runs the Templates menu: builds its entries from the template folder, loads a chosen template
 * into the CoverDocument through TemplateFile::read and TemplateLoad::plan, moves the slot
 * pictures to match, and saves the current layout as a new template. m_entries mirrors the menu's
 * order, with the form's header action at index 0 and the template entries after it in
 * TemplateFolder::before order. The index an entry has in m_entries at the moment it is clicked is
 * what LoadTemplate receives. Check marks follow the document's templateChanged signal, so they
 * track any template change.
 */
#include "templates/ui/TemplateController.h"

#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "settings/LanguageText.h"
#include "settings/WindowTexts.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateLoad.h"
#include "ui/ModeForm.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace tessaly {

TemplateController::TemplateController(const ModeContext& context, QObject* parent, TextReader texts)
    : QObject(parent)
    , m_context(context)
    , m_folder(context.folder)
{
    const ModeForm& form = context.form;
    m_menu = form.Temps;
    QAction* header = form.mnutemp_0;
    header->setEnabled(true);
    m_entries.append(header);
    // LoadTemplate(0) returns at once, because the header's caption equals itself, so the header
    // loads nothing.
    connect(header, &QAction::triggered, this, [this] { LoadTemplate(0); });
    fillMenu();

    QAction* save = form.SaveTemplate;
    // With no reader, or no text for the key, the built-in SaveCaption is used.
    const QString text = texts ? texts(QStringLiteral("SaveTemplate")) : QString();
    save->setText(text.isEmpty() ? SaveCaption : text);
    save->setEnabled(true);
    connect(save, &QAction::triggered, this, &TemplateController::saveLayoutAsTemplate);
    connect(&m_context.document, &CoverDocument::templateChanged, this, &TemplateController::showChecks);
}

void TemplateController::fillMenu()
{
    // When the folder cannot be created, the menu keeps only its header and the status line names
    // the path.
    if (!m_folder.prepare()) {
        m_context.status.setText(StatusText::status(QStringLiteral("Templates Folder Not Available: ") +
                                                    m_folder.path()));
        return;
    }
    for (const QString& name : m_folder.list())
        addEntry(name);
}

QAction* TemplateController::addEntry(const QString& fileName)
{
    // Sorted among the entries there are, so a template saved now lands where the next start puts it.
    const auto at = std::find_if(m_entries.begin() + 1, m_entries.end(), [&fileName](QAction* e) {
        return TemplateFolder::before(fileName, caption(e));
    });
    const qsizetype index = at - m_entries.begin();
    // The file name is the entry's caption; "&" shows as itself rather than marking a shortcut key.
    auto* entry = new QAction(QString(fileName).replace(QLatin1Char('&'), QLatin1String("&&")), m_menu);
    // The raw file name is kept as data, and caption() prefers it over the escaped text.
    entry->setData(fileName);
    entry->setCheckable(true);
    entry->setChecked(fileName == m_context.document.templateName());
    // A null action makes insertAction append the entry at the end of the menu.
    m_menu->insertAction(index < m_entries.size() ? m_entries[index] : nullptr, entry);
    m_entries.insert(index, entry);
    // Object names are renumbered from the insertion point: after an insert at 2, the old
    // mnutemp_2 becomes mnutemp_3.
    for (qsizetype i = index; i < m_entries.size(); ++i)
        m_entries[i]->setObjectName(QStringLiteral("mnutemp_%1").arg(i));
    // The index is looked up at click time because later inserts shift the positions.
    connect(entry, &QAction::triggered, this, [this, entry] { LoadTemplate(int(m_entries.indexOf(entry))); });
    return entry;
}

void TemplateController::LoadTemplate(int Index)
{
    // Out-of-range indexes and the header, or any entry with the header's caption, are ignored.
    if (Index < 0 || Index >= m_entries.size() || caption(m_entries[Index]) == caption(m_entries[0]))
        return;
    const QString fileName = caption(m_entries[Index]);
    // A missing or unreadable file reads as empty values, which plan reports as Corrupt.
    const TemplateFile file = TemplateFile::read(m_folder.file(fileName));
    const TemplateLoad load = TemplateLoad::plan(file, m_context.document.layout());
    if (load.outcome == TemplateLoad::Outcome::Corrupt) {
        message(TemplateLoad::CorruptMessage);
        // The clicked checkable entry has toggled its own mark, so the marks are set again from
        // the loaded template.
        showChecks();
        return;
    }
    // With CorruptSlot2, slot 1 is still applied and shown before the message appears.
    load.applyTo(m_context.document, fileName);
    showLoad(load);
    if (load.corruptMessage())
        message(TemplateLoad::CorruptMessage);
}

void TemplateController::showTemplate()
{
    const CoverDocument& document = m_context.document;
    if (document.templateName().isEmpty())
        return;
    // The slots sit where loading this template from its file put them.
    const TemplateFile file = TemplateFile::fromLayout(document.layout(), QFileInfo(document.templateName()).completeBaseName(),
                                                       document.slotCount() == 2);
    const TemplateLoad load = TemplateLoad::plan(file, document.layout());
    if (load.outcome != TemplateLoad::Outcome::Corrupt)
        showLoad(load);
}

void TemplateController::showLoad(const TemplateLoad& load)
{
    // The captions came with the document; what is left is where the slots sit.
    const ModeForm& form = m_context.form;
    QWidget* image1 = form.Image1;
    QWidget* image2 = form.Image2;
    QWidget* divider = form.divider;
    QWidget* printBoth = form.PrintBoth;
    form.SpineRep->hide();
    // PrintBoth follows the divider sideways only; its height stays where the cover type put it.
    divider->move(load.dividerX, divider->y());
    // The left edge comes from the catalogue's rule for the new divider position, and the top
    // stays where it was.
    printBoth->move(CoverCatalogue::printBothRect(load.dividerX, printBoth->size(), image1->geometry()).left(),
                    printBoth->y());
    image1->setGeometry(load.image1(image1->geometry()));
    // With CorruptSlot2, slot 2's picture keeps its place, as its values do.
    if (load.outcome != TemplateLoad::Outcome::CorruptSlot2)
        image2->setGeometry(load.image2(image2->geometry()));
}

bool TemplateController::slot2InUse() const
{
    // Two slots with an incomplete slot 2 save a one-cover template.
    return m_context.document.slotCount() == 2 && m_context.document.layout().slot2.complete();
}

void TemplateController::showChecks()
{
    const QString& loaded = m_context.document.templateName();
    // Normal is checked only when no template is loaded; entries that are not checkable keep their
    // state.
    m_context.form.Normal->setChecked(loaded.isEmpty());
    for (QAction* entry : std::as_const(m_entries))
        if (entry->isCheckable())
            entry->setChecked(caption(entry) == loaded);
}

void TemplateController::saveLayoutAsTemplate()
{
    const CoverLayout layout = m_context.document.layout();
    // Slot 1 must be complete before anything is asked.
    if (!layout.slot1.complete()) {
        message(text("TemplateNoCoverType", "Please choose a cover type before saving its layout as a template."));
        return;
    }
    QInputDialog ask(&m_context.window);
    ask.setObjectName(QStringLiteral("TemplateName"));
    // The title drops its ellipsis character (U+2026), which marks the menu entry opening a
    // dialog.
    ask.setWindowTitle(text("SaveTemplate", "Save Layout As Template…").remove(QChar(0x2026)));
    ask.setLabelText(text("TemplateName", "Template name:"));
    ask.setOkButtonText(text("OK", "OK"));
    ask.setCancelButtonText(text("Cancel", "Cancel"));
    // Room for the whole title beside the title bar's buttons: window managers cut it in the middle.
    // The dialog sizes itself to its controls, so the name field is what is widened.
    ask.adjustSize();
    if (auto* field = ask.findChild<QLineEdit*>())
        field->setMinimumWidth(ask.fontMetrics().horizontalAdvance(ask.windowTitle()) + 160);
    if (ask.exec() != QDialog::Accepted)
        return;
    // Spaces around the name are removed before it is checked, so they never reach the file name.
    const QString name = ask.textValue().trimmed();
    if (const QString problem = TemplateFolder::nameProblem(name); !problem.isEmpty()) {
        message(problem);
        return;
    }
    const QString fileName = name + TemplateFolder::Extension;
    const QString path = m_folder.file(fileName);
    const bool exists = QFileInfo::exists(path);
    // The question defaults to No, so only an explicit Yes replaces the existing file.
    if (exists && QMessageBox::question(&m_context.window, QStringLiteral("Tessaly"),
                                        text("TemplateExists", "A template named \"%1\" exists already. Replace it?").arg(name),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QString error;
    // prepare() creates the folder again if it is gone; when that fails, nothing is written.
    if (!m_folder.prepare() ||
        !TemplateFile::fromLayout(layout, name, slot2InUse()).write(path, &error)) {
        message(text("TemplateNotSaved", "The template could not be saved:") + QLatin1Char('\n') + path +
                QLatin1Char('\n') + error);
        return;
    }
    // The header is skipped; a replaced template that is already listed is not added a second
    // time.
    const bool listed = std::any_of(m_entries.begin() + 1, m_entries.end(),
                                    [&fileName](QAction* e) { return caption(e) == fileName; });
    if (m_menu && !m_entries.isEmpty() && !listed)
        addEntry(fileName);
    m_context.status.setText(StatusText::status(QStringLiteral("Template Saved...")));
}

// Read when asked, so the language chosen last applies.
QString TemplateController::text(const char* key, const char* english) const
{
    // The English text is used when the language file has no text for the key.
    return WindowTexts::orDefault(LanguageText(m_context.folder), QLatin1String(key), QString::fromUtf8(english));
}

void TemplateController::message(const QString& text) const
{
    QMessageBox::information(&m_context.window, QStringLiteral("Tessaly"), text);
}

QString TemplateController::caption(const QAction* entry)
{
    // Entries made by addEntry carry their file name as data; the header has none, so its text is
    // used.
    return entry->data().isValid() ? entry->data().toString() : entry->text();
}

} // namespace tessaly
