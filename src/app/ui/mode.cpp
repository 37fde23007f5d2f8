#include "app/ui/mode.h"

#include "app/MHyperJump.h"
#include "app/PrinterCaption.h"
#include "base/RuntimeError.h"
#include "app/Version.h"
#include "app/ui/AboutX.h"
#include "app/ui/CFormBorder.h"
#include "app/ui/PictureButton.h"
#include "app/ui/PictureDisplay.h"
#include "app/ui/WindowLook.h"
#include "app/ui/onTop.h"
#include "catalogue/CoverCatalogue.h"
#include "online/ui/CoverSitesController.h"
#include "online/ui/LiveUpdateController.h"
#include "print/QtPrinter.h"
#include "settings/OptionSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QToolTip>

namespace tessaly {

mode::mode(const ProgramFolder& folder, QtPrinter& printer, QWidget* parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_printer(printer)
    , m_settings(folder.settingsFile())
    , m_slotPanel(*this, this)
    , m_slots(m_slotPanel, m_settings)
    , m_coverPrinter(
          printer, [this](const QString& key) { return m_settings.read(key); },
          [this](const QString& key, const QString& value) { m_settings.write(key, value); }, m_slotPanel)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(this);
    connectHandlers();
    connectSlots();
    connectPrinting();
    new CoverSitesController(context(), this);
    new LiveUpdateController(context(), this);
}

void mode::load()
{
    setWindowTitle(QStringLiteral("Tessaly v") + Version::text());
    CFormBorder::RemoveSystemMenu(this);
    m_folder.makeSubfolder(QStringLiteral("Templates"));
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar, QMenu { background: white; }"));
    for (QMenu* popup : {menu, Menu2, TSYMenu, TSYMenu2})
        popup->setStyleSheet(QStringLiteral("QMenu { background: white; }"));
    CoverType->addItems(CoverCatalogue::entries());
    CoverType->setEditText(QString::fromLatin1(CoverCatalogue::StartText));
    LoadSettings();
    ApplyCoverType();
    applyTopmostSetting();
    applyQualityCaption();
    applyCounter();
    showDefaultPrinter();
    WindowLook::centreOnScreen(this);
}

void mode::ApplyCoverType()
{
    const tessaly::CoverType* type = CoverCatalogue::find(CoverType->currentText());
    if (!type)
        return;
    Cover1->setText(type->caption1);
    cover2->setText(type->caption2);
    Image1->setGeometry(type->arrangement.image1);
    Image2->setGeometry(type->arrangement.image2);
    const auto placeRow = [](PictureDisplay* image, PictureButton* s, PictureButton* i, PictureButton* p) {
        const SlotButtonRow row = CoverCatalogue::buttonRow(image->geometry(), s->size(), i->size(), p->size());
        s->setGeometry(row.settings);
        i->setGeometry(row.inspect);
        p->setGeometry(row.print);
    };
    placeRow(Image1, Settings1, inspect1, print1);
    placeRow(Image2, settings2, inspect2, print2);
    divider->move(type->arrangement.dividerX, divider->y());
    PrintBoth->setGeometry(
        CoverCatalogue::printBothRect(type->arrangement.dividerX, PrintBoth->size(), Image1->geometry()));
    Cover1->move(Image1->x(), Cover1->y());
    cover2->move(Image2->x(), cover2->y());
    FileInfo1->move(Cover1->x(), FileInfo1->y());
    Fileinfo2->move(cover2->x(), Fileinfo2->y());
    m_settings.write(QStringLiteral("LastTemplateUsed"), type->entry);
    DType->setText(type->family);
    const QString spineSetting =
        type->family == QLatin1String("CD") ? QString() : m_settings.read(QStringLiteral("SpineGuide"));
    SpineRep->setVisible(CoverCatalogue::spineGuideVisible(type->family, spineSetting, SpineRep->isVisibleTo(this)));
    if (type->family != QLatin1String("CD"))
        SpineRep->setGeometry(CoverCatalogue::spineGuideRect(Image1->geometry()));
    type->writeGeometry(m_layout);
}

void mode::LoadSettings()
{
    const QString last = m_settings.read(QStringLiteral("LastTemplateUsed"));
    if (!last.isEmpty()) {
        CoverType->setEditText(last);
        ApplyCoverType();
    }
    const LoadedOptions options = OptionSettings::load(m_settings);
    for (QAction* a : qualityEntries)
        a->setChecked(a->objectName() == options.qualityEntry);
    entry("AlwaysOnTop")->setChecked(options.alwaysOnTop);
    entry("SpineGuide")->setChecked(options.spineGuide);
    entry("ShowFileInfo")->setChecked(options.showFileInfo);
    entry("BoxAroundCover")->setChecked(options.boxAroundCover);
    entry("BlackAndWhitePrint")->setChecked(options.printInBW);
    if (options.spineVisible)
        SpineRep->setVisible(*options.spineVisible);
}

void mode::applyTopmostSetting()
{
    if (const auto topmost = OptionSettings::topmost(m_settings.read(QStringLiteral("AlwaysOnTop"))))
        onTop::SetTopmost(this, *topmost);
}

void mode::applyQualityCaption()
{
    if (const auto caption = OptionSettings::qualityCaption(m_settings.read(QStringLiteral("PrintQuality"))))
        QualityCap->setText(*caption);
}

void mode::applyCounter()
{
    const CounterState state = OptionSettings::counter(m_settings.read(QStringLiteral("ShowPrintCount")),
                                                       m_settings.read(QStringLiteral("PrintedToDate")));
    if (state.princountChecked)
        entry("princount")->setChecked(*state.princountChecked);
    if (state.visible)
        coversprinted->setVisible(*state.visible);
    coversprinted->setText(state.caption);
}

void mode::showDefaultPrinter()
{
    FoundPrinter->setText(PrinterCaption::describe([this] { return m_printer.describeDefault(); }));
}

QAction* mode::entry(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void mode::chooseQuality(QAction* chosen)
{
    for (const QualityEntry& e : OptionSettings::qualityEntries()) {
        if (chosen->objectName() != QLatin1String(e.objectName))
            continue;
        QualityCap->setText(QString::fromLatin1(e.qualityCap));
        m_settings.write(QStringLiteral("PrintQuality"), QString::fromLatin1(e.value));
    }
    for (QAction* a : qualityEntries)
        a->setChecked(a == chosen);
}

void mode::toggleOption(QAction* toggle)
{
    // The action has already flipped its own check; the rule works from the state before the click.
    const bool wasChecked = !toggle->isChecked();
    const QString value = OptionSettings::toggledValue(wasChecked);
    const bool on = !wasChecked;
    const QString name = toggle->objectName();
    for (const ToggleEntry& e : OptionSettings::toggleEntries()) {
        if (name != QLatin1String(e.objectName))
            continue;
        if (name == QLatin1String("princount"))
            coversprinted->setVisible(on);
        m_settings.write(QString::fromLatin1(e.key), value);
        if (name == QLatin1String("AlwaysOnTop"))
            onTop::SetTopmost(this, on);
        if (name == QLatin1String("SpineGuide"))
            SpineRep->setVisible(on);
    }
    toggle->setChecked(on);
}

void mode::quickSelect()
{
    if (Option1_1->isChecked())
        CoverType->setEditText(QString::fromLatin1(CoverCatalogue::QuickDvd));
    else if (Option1_0->isChecked())
        CoverType->setEditText(QString::fromLatin1(CoverCatalogue::QuickCd));
    ApplyCoverType();
}

void mode::confirmExit()
{
    if (QMessageBox::question(this, QStringLiteral("Tessaly"), QStringLiteral("Are Your Sure You Want to Close Tessaly"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        QApplication::quit();
}

void mode::openPrinterSettings()
{
    try {
        QPrintDialog dialog(&m_printer.printerForSetup(), this);
        dialog.setObjectName(QStringLiteral("CMD"));
        dialog.exec();
    } catch (const RuntimeError& e) {
        QMessageBox::warning(this, QStringLiteral("Tessaly"),
                             QStringLiteral("Error Opening Printer Settings ") + e.description + QLatin1Char(' ') +
                                 QString::number(e.number));
    }
}

void mode::connectHandlers()
{
    connect(miniprog, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(CloseProg, &PictureButton::clicked, this, &mode::confirmExit);
    connect(Exitt, &QAction::triggered, this, &mode::confirmExit);
    connect(CoverType, &QComboBox::activated, this, &mode::ApplyCoverType);
    connect(Option1_0, &QRadioButton::clicked, this, &mode::quickSelect);
    connect(Option1_1, &QRadioButton::clicked, this, &mode::quickSelect);
    Text1->installEventFilter(this);
    CoverType->lineEdit()->installEventFilter(this);
    FoundPrinter->installEventFilter(this);
    connect(Settings1, &PictureButton::pressed, this, [this](Qt::MouseButton, const QPoint& at) { menu->popup(at); });
    connect(settings2, &PictureButton::pressed, this, [this](Qt::MouseButton, const QPoint& at) { Menu2->popup(at); });
    for (QAction* a : qualityEntries)
        connect(a, &QAction::triggered, this, [this, a] { chooseQuality(a); });
    for (QAction* a : toggleEntries)
        connect(a, &QAction::triggered, this, [this, a] { toggleOption(a); });
    connect(PrintSet, &QAction::triggered, this, &mode::openPrinterSettings);
    connect(Website, &QAction::triggered, this, [this] {
        if (!MHyperJump::visitWebsite())
            QMessageBox::information(this, QStringLiteral("Tessaly"), MHyperJump::websiteFailureText());
    });
    connect(About, &QAction::triggered, this, [this] {
        hide();
        (new AboutX(m_settings.read(QStringLiteral("AlwaysOnTop")), this))->show();
    });
}

void mode::connectSlots()
{
    const auto wire = [this](int slot, PictureDisplay* image, QMenu* popup, QAction* open, QAction* save) {
        connect(image, &PictureDisplay::pressed, this, [this, slot, popup](Qt::MouseButton button, const QPoint& at) {
            if (button == Qt::LeftButton)
                m_slotPanel.LoadSlotFromDialog(m_slots, slot);
            else if (button == Qt::RightButton)
                popup->popup(at);
        });
        connect(open, &QAction::triggered, this, [this, slot] { m_slotPanel.LoadSlotFromDialog(m_slots, slot); });
        connect(save, &QAction::triggered, this, [this, slot] { m_slotPanel.SaveSlot(m_slots, slot); });
        image->dropHandler = [this, slot](const QMimeData* data) { return m_slots.drop(slot, data); };
    };
    wire(1, Image1, TSYMenu, TSYOpen, TSYSavCoverA);
    wire(2, Image2, TSYMenu2, OpenCoverB, SaveTSYCoverB);
}

CoverPrinter::Input mode::printInput() const
{
    return {Image1->picture(), Image2->picture(), Cover1->text(),      cover2->text(),
            m_layout,          Text1->text(),     CoverType->currentText()};
}

void mode::connectPrinting()
{
    // Printing blocks the window until the job is handed over; the pointer says so.
    const auto busy = [this](auto job) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        job();
        QApplication::restoreOverrideCursor();
    };
    connect(print1, &PictureButton::clicked, this, [this, busy] { busy([this] { m_coverPrinter.PrintSlot(1, printInput()); }); });
    connect(print2, &PictureButton::clicked, this, [this, busy] { busy([this] { m_coverPrinter.PrintSlot(2, printInput()); }); });
    connect(PrintBoth, &PictureButton::clicked, this,
            [this, busy] { busy([this] { m_coverPrinter.PrintBothSlots(printInput()); }); });
    connect(ExportPdf, &QAction::triggered, this, &mode::exportPdf);
}

void mode::exportPdf()
{
    QFileDialog dialog(this, QStringLiteral("Export PDF"));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    try {
        m_coverPrinter.exportPdf(*QtPrinter::forPdf(file), printInput());
        status->setText(QStringLiteral("Status: Export Complete..."));
    } catch (const RuntimeError& e) {
        status->setText(QStringLiteral("Status: ") + e.numbered());
    }
}

void mode::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        applyTopmostSetting();
    QMainWindow::changeEvent(event);
}

void mode::closeEvent(QCloseEvent* event)
{
    // A close from the window manager asks like the close picture; the program's own closes don't.
    if (event->spontaneous()) {
        event->ignore();
        confirmExit();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool mode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
                return false;
            // Delete and the cursor keys edit without typing a character; every typed key but a digit,
            // Backspace included, is refused.
            if (key->key() == Qt::Key_Delete || (text.isEmpty() && key->key() != Qt::Key_Backspace))
                return false;
            QApplication::beep();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            Text1->clear();
            return true;
        }
    }
    // Only a choice from the list lays out a cover type; Return in the edit field would make the
    // combo pick the typed entry as if chosen.
    if (watched == CoverType->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (watched == FoundPrinter && event->type() == QEvent::MouseMove)
        FoundPrinter->setToolTip(FoundPrinter->text());
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessaly
