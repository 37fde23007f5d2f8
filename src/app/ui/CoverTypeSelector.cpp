#include "app/ui/CoverTypeSelector.h"

#include "document/CoverDocument.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "catalogue/CoverCatalogue.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QStandardItemModel>

namespace tessaly {

CoverTypeSelector::CoverTypeSelector(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_form(context.form)
    , m_document(context.document)
    , m_settings(context.settings)
    , m_coverType(*context.form.CoverType)
{
    connect(&m_coverType, &QComboBox::activated, this, &CoverTypeSelector::ApplyCoverType);
    connect(&m_document, &CoverDocument::templateChanged, this, &CoverTypeSelector::showCurrent);
    // Mode > Normal leaves a template for the cover type's own layout.
    QAction* normal = m_form.Normal;
    connect(normal, &QAction::triggered, this, [this, normal] {
        if (!m_document.templateName().isEmpty()) {
            select(m_document.coverType());
            ApplyCoverType();
        }
        normal->setChecked(m_document.templateName().isEmpty());
    });
    for (QRadioButton* quick : {m_form.Option1_0, m_form.Option1_1})
        connect(quick, &QRadioButton::clicked, this, &CoverTypeSelector::quickSelect);
    m_editField = m_coverType.lineEdit();
    m_coverType.lineEdit()->installEventFilter(this);
    // Leaving the edit field would make the box pick a typed entry as if chosen from the list.
    disconnect(m_coverType.lineEdit(), &QLineEdit::editingFinished, &m_coverType, nullptr);
}

void CoverTypeSelector::fillCatalogue()
{
    m_coverType.addItems(CoverCatalogue::entries());
    // The "-" rows only divide the families: neither a click nor the arrow keys land on them.
    if (auto* rows = qobject_cast<QStandardItemModel*>(m_coverType.model())) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->item(row)->text() == QLatin1String(CoverCatalogue::Separator))
                rows->item(row)->setFlags(Qt::NoItemFlags);
        }
    }
    m_coverType.setEditText(QString::fromLatin1(CoverCatalogue::StartText));
}

// The box shows the type it lays out: the start text alone would leave the window without a layout.
void CoverTypeSelector::reselectLast()
{
    const QString last = m_settings.read(SettingsKeys::LastTemplateUsed);
    select(CoverCatalogue::find(last) ? last : QString::fromLatin1(CoverCatalogue::QuickDvd));
    ApplyCoverType();
}

// The current row is the type shown: with the edit text alone, the combo box would take the first
// focus-out for a choice of that text and lay the type out again over a template.
void CoverTypeSelector::select(const QString& entry)
{
    m_coverType.setCurrentIndex(m_coverType.findText(entry, Qt::MatchExactly));
}

void CoverTypeSelector::showCurrent()
{
    const QString& loaded = m_document.templateName();
    if (loaded.isEmpty())
        select(m_document.coverType());
    else
        m_coverType.setEditText(QFileInfo(loaded).completeBaseName());
}

void CoverTypeSelector::ApplyCoverType()
{
    const tessaly::CoverType* type = CoverCatalogue::find(m_coverType.currentText());
    if (!type)
        return;
    select(type->entry);
    m_document.setCaptions(type->caption1, type->caption2);
    arrange(*type);
    m_settings.write(SettingsKeys::LastTemplateUsed, type->entry);
    CoverLayout layout = m_document.layout();
    type->writeGeometry(layout);
    m_document.setCoverType(*type, layout);
}

void CoverTypeSelector::showDocument()
{
    if (const tessaly::CoverType* type = CoverCatalogue::find(m_document.coverType()))
        arrange(*type);
    showCurrent();
}

void CoverTypeSelector::arrange(const tessaly::CoverType& type)
{
    const ModeForm& f = m_form;
    f.Image1->setGeometry(type.arrangement.image1);
    f.Image2->setGeometry(type.arrangement.image2);
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls c = f.slot(slot);
        const SlotButtonRow row = CoverCatalogue::buttonRow(c.image->geometry(), c.settings->size(),
                                                            c.inspect->size(), c.print->size());
        c.settings->setGeometry(row.settings);
        c.inspect->setGeometry(row.inspect);
        c.print->setGeometry(row.print);
        c.caption->move(c.image->x(), c.caption->y());
        c.info->move(c.caption->x(), c.info->y());
    }
    f.divider->move(type.arrangement.dividerX, f.divider->y());
    f.PrintBoth->setGeometry(
        CoverCatalogue::printBothRect(type.arrangement.dividerX, f.PrintBoth->size(), f.Image1->geometry()));
    const bool cd = type.family == CoverFamily::CD;
    const QString spineSetting = cd ? QString() : m_settings.read(SettingsKeys::SpineGuide);
    QFrame& spine = *f.SpineRep;
    spine.setVisible(CoverCatalogue::spineGuideVisible(type.family, spineSetting, spine.isVisibleTo(&m_window)));
    if (!cd)
        spine.setGeometry(CoverCatalogue::spineGuideRect(f.Image1->geometry()));
}

void CoverTypeSelector::quickSelect()
{
    if (m_form.Option1_1->isChecked())
        select(QString::fromLatin1(CoverCatalogue::QuickDvd));
    else if (m_form.Option1_0->isChecked())
        select(QString::fromLatin1(CoverCatalogue::QuickCd));
    ApplyCoverType();
}

// Only a choice from the list lays out a cover type; Return in the edit field would make the combo
// pick the typed entry as if chosen.
bool CoverTypeSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
