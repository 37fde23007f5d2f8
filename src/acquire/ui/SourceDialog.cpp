#include "acquire/ui/SourceDialog.h"

#include "acquire/ScannerSource.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tessaly {

SourceDialog::SourceDialog(const QList<ScannerDevice>& devices, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SourceDialog"));
    setWindowTitle(QStringLiteral("Select Source"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sources:"), this));
    Sources = new QListWidget(this);
    Sources->setObjectName(QStringLiteral("Sources"));
    for (const ScannerDevice& device : devices) {
        auto* item = new QListWidgetItem(ScannerSource::describe(device), Sources);
        item->setData(Qt::UserRole, device.name);
        if (device.name == current)
            Sources->setCurrentItem(item);
    }
    if (!Sources->currentItem() && Sources->count() > 0)
        Sources->setCurrentRow(0);
    layout->addWidget(Sources);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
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
