#include "app/ui/CoverTypeSelector.h"

#include "document/CoverDocument.h"
#include "ui/Controls.h"
#include "ui/ModeContext.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "catalogue/CoverCatalogue.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QComboBox>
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
    , m_document(context.document)
    , m_settings(context.settings)
    , m_coverType(control<QComboBox>(m_window, "CoverType"))
{
    connect(&m_coverType, &QComboBox::activated, this, &CoverTypeSelector::ApplyCoverType);
    connect(&m_document, &CoverDocument::templateChanged, this, &CoverTypeSelector::showCurrent);
    // Mode > Normal leaves a template for the cover type's own layout.
    if (auto* normal = m_window.findChild<QAction*>(QStringLiteral("Normal")))
        connect(normal, &QAction::triggered, this, [this, normal] {
            if (!m_document.templateName().isEmpty()) {
                select(m_document.coverType());
                ApplyCoverType();
            }
            normal->setChecked(m_document.templateName().isEmpty());
        });
    for (const char* quick : {"Option1_0", "Option1_1"})
        connect(&control<QRadioButton>(m_window, quick), &QRadioButton::clicked, this, &CoverTypeSelector::quickSelect);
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
    const auto widget = [this](const char* name) -> QWidget& { return control<QWidget>(m_window, name); };
    QWidget &image1 = widget("Image1"), &image2 = widget("Image2");
    m_document.setCaptions(type->caption1, type->caption2);
    image1.setGeometry(type->arrangement.image1);
    image2.setGeometry(type->arrangement.image2);
    const auto placeRow = [&widget](const QWidget& image, const char* s, const char* i, const char* p) {
        QWidget &settings = widget(s), &inspect = widget(i), &print = widget(p);
        const SlotButtonRow row = CoverCatalogue::buttonRow(image.geometry(), settings.size(), inspect.size(), print.size());
        settings.setGeometry(row.settings);
        inspect.setGeometry(row.inspect);
        print.setGeometry(row.print);
    };
    placeRow(image1, "Settings1", "inspect1", "print1");
    placeRow(image2, "settings2", "inspect2", "print2");
    QWidget& divider = widget("divider");
    divider.move(type->arrangement.dividerX, divider.y());
    QWidget& printBoth = widget("PrintBoth");
    printBoth.setGeometry(CoverCatalogue::printBothRect(type->arrangement.dividerX, printBoth.size(), image1.geometry()));
    QWidget &cover1 = widget("Cover1"), &cover2 = widget("cover2");
    cover1.move(image1.x(), cover1.y());
    cover2.move(image2.x(), cover2.y());
    QWidget &info1 = widget("FileInfo1"), &info2 = widget("Fileinfo2");
    info1.move(cover1.x(), info1.y());
    info2.move(cover2.x(), info2.y());
    m_settings.write(SettingsKeys::LastTemplateUsed, type->entry);
    const bool cd = type->family == CoverFamily::CD;
    const QString spineSetting = cd ? QString() : m_settings.read(SettingsKeys::SpineGuide);
    QWidget& spine = widget("SpineRep");
    spine.setVisible(CoverCatalogue::spineGuideVisible(type->family, spineSetting, spine.isVisibleTo(&m_window)));
    if (!cd)
        spine.setGeometry(CoverCatalogue::spineGuideRect(image1.geometry()));
    CoverLayout layout = m_document.layout();
    type->writeGeometry(layout);
    m_document.setCoverType(*type, layout);
}

void CoverTypeSelector::quickSelect()
{
    if (control<QRadioButton>(m_window, "Option1_1").isChecked())
        select(QString::fromLatin1(CoverCatalogue::QuickDvd));
    else if (control<QRadioButton>(m_window, "Option1_0").isChecked())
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
