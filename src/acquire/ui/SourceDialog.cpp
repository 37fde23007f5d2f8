/*
 * Builds the scanner-choosing dialog with one list entry per SANE device. Each entry is labelled
 * by ScannerSource::describe and holds the device name in Qt::UserRole, so chosen() returns the
 * name rather than the shown text. The entry whose name equals current starts selected, otherwise
 * the first one. OK or a double-click accepts, and Cancel rejects.
 */
#include "acquire/ui/SourceDialog.h"

#include "acquire/ScannerSource.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tessaly {

SourceDialog::SourceDialog(const QList<ScannerDevice>& devices, const QString& current, QWidget* parent,
                           const TextReader& texts)
    : QDialog(parent)
{
    // Each label is looked up by key through WindowTexts::orDefault, with the English text passed
    // as the default.
    const auto text = [&texts](const char* key, const char* english) {
        return WindowTexts::orDefault(texts, QLatin1String(key), QLatin1String(english));
    };
    setObjectName(QStringLiteral("SourceDialog"));
    setWindowTitle(text("SelectSource", "Select Source"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text("Sources", "Sources:"), this));
    Sources = new QListWidget(this);
    Sources->setObjectName(QStringLiteral("Sources"));
    for (const ScannerDevice& device : devices) {
        auto* item = new QListWidgetItem(ScannerSource::describe(device), Sources);
        item->setData(Qt::UserRole, device.name);
        if (device.name == current)
            Sources->setCurrentItem(item);
    }
    // When no device matches current, for example an empty name, the first row is picked, so OK
    // yields a device whenever the list has one. An empty list leaves nothing picked.
    if (!Sources->currentItem() && Sources->count() > 0)
        Sources->setCurrentRow(0);
    layout->addWidget(Sources);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(text("OK", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("Cancel", "Cancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Sources, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 240);
}

QString SourceDialog::chosen() const
{
    const QListWidgetItem* item = Sources->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace tessaly
