/*
 * Builds the dialog from what the scanner reports: its modes, resolutions, bed area and area unit.
 * On Scan it sends the chosen settings to the device and runs a ScanJob that writes to the given
 * path. The job's progress signal drives the bar, and its finished signal ends the dialog
 * according to the job's outcome. While the job runs, reject acts as cancel.
 */
#include "acquire/ui/ScanDialog.h"

#include "acquire/SaneScanner.h"
#include "acquire/ScannerText.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Selected when the scanner offers it; otherwise the scanner's current resolution is selected.
constexpr int PreferredResolution = 300;

} // namespace

ScanDialog::ScanDialog(SaneScanner& scanner, QString path, QWidget* parent, const TextReader& texts)
    : QDialog(parent)
    , m_scanner(scanner)
    , m_path(std::move(path))
{
    const auto text = [&texts](const char* key, const char* english) {
        return WindowTexts::orDefault(texts, QLatin1String(key), QLatin1String(english));
    };
    setObjectName(QStringLiteral("ScanDialog"));
    setWindowTitle(text("Scan", "Scan"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    ScanMode = new QComboBox(this);
    ScanMode->setObjectName(QStringLiteral("ScanMode"));
    ScanMode->addItems(scanner.modes());
    // Colour first when offered: covers are colour pictures.
    for (int i = 0; i < ScanMode->count(); ++i)
        if (ScanMode->itemText(i).contains(QLatin1String("col"), Qt::CaseInsensitive))
            ScanMode->setCurrentIndex(i);
    form->addRow(text("ScanMode", "Mode:"), ScanMode);

    ScanResolution = new QComboBox(this);
    ScanResolution->setObjectName(QStringLiteral("ScanResolution"));
    const QList<int> resolutions = scanner.resolutions();
    for (int dpi : resolutions)
        ScanResolution->addItem(QString::number(dpi) + QStringLiteral(" dpi"), dpi);
    const int current = resolutions.contains(PreferredResolution) ? PreferredResolution : scanner.resolution();
    // When the wanted resolution is not in the list, indexOf returns -1 and qMax falls back to the
    // first entry.
    ScanResolution->setCurrentIndex(qMax(0, resolutions.indexOf(current)));
    form->addRow(text("ScanResolution", "Resolution:"), ScanResolution);

    const ScanArea bed = scanner.bed();
    const QString unit = scanner.areaUnit();
    // Each edge box ranges over the bed's span on its axis and starts at the bed's own edge, so
    // the whole bed is selected by default. Left and right share the horizontal range; top and
    // bottom share the vertical one.
    AreaLeft = areaBox("AreaLeft", bed.left, bed.right, bed.left, unit);
    AreaTop = areaBox("AreaTop", bed.top, bed.bottom, bed.top, unit);
    AreaRight = areaBox("AreaRight", bed.left, bed.right, bed.right, unit);
    AreaBottom = areaBox("AreaBottom", bed.top, bed.bottom, bed.bottom, unit);
    form->addRow(text("ScanLeft", "Left:"), AreaLeft);
    form->addRow(text("ScanTop", "Top:"), AreaTop);
    form->addRow(text("ScanRight", "Right:"), AreaRight);
    form->addRow(text("ScanBottom", "Bottom:"), AreaBottom);

    ScanProgress = new QProgressBar(this);
    ScanProgress->setObjectName(QStringLiteral("ScanProgress"));
    ScanProgress->setRange(0, 1000);
    ScanProgress->setValue(0);
    ScanProgress->setTextVisible(false);
    layout->addWidget(ScanProgress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ScanButton = new QPushButton(text("Scan", "Scan"), this);
    ScanButton->setObjectName(QStringLiteral("ScanButton"));
    ScanButton->setDefault(true);
    CancelButton = new QPushButton(text("Cancel", "Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(ScanButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(ScanButton, &QPushButton::clicked, this, &ScanDialog::startScan);
    connect(CancelButton, &QPushButton::clicked, this, &ScanDialog::reject);
}

ScanDialog::~ScanDialog() = default;

QImage ScanDialog::picture() const
{
    return m_job ? m_job->picture() : QImage();
}

QDoubleSpinBox* ScanDialog::areaBox(const char* name, double low, double high, double value, const QString& unit)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(unit == QLatin1String("px") ? 0 : 1);
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(QLatin1Char(' ') + unit);
    return box;
}

void ScanDialog::startScan()
{
    try {
        if (ScanMode->count() > 0)
            m_scanner.setMode(ScanMode->currentText());
        // Skipped when the scanner listed no resolutions, because currentData is then invalid.
        if (ScanResolution->currentData().isValid())
            m_scanner.setResolution(ScanResolution->currentData().toInt());
        // The edges are sorted pairwise, so boxes entered the wrong way round still give a valid
        // area. For example, left 200 and right 50 send 50 to 200.
        m_scanner.setArea({qMin(AreaLeft->value(), AreaRight->value()), qMin(AreaTop->value(), AreaBottom->value()),
                           qMax(AreaLeft->value(), AreaRight->value()), qMax(AreaTop->value(), AreaBottom->value())});
    } catch (const RuntimeError& e) {
        // A device that refuses a setting ends the dialog with Failed before any input is disabled
        // or any job is started.
        fail(e);
        return;
    }
    // Cancel stays enabled so that reject can still stop the running job.
    for (QWidget* input : std::initializer_list<QWidget*>{ScanMode, ScanResolution, AreaLeft, AreaTop, AreaRight,
                                                          AreaBottom, ScanButton})
        input->setEnabled(false);
    m_job = std::make_unique<ScanJob>(m_scanner, m_path);
    connect(m_job.get(), &ScanJob::progress, this, [this](qint64 done, qint64 expected) {
        if (expected > 0) {
            ScanProgress->setRange(0, 1000);
            // For example, done 512 of expected 2048 gives 512*1000/2048 = 250. qMin caps the
            // value at 1000 if more arrives than expected.
            ScanProgress->setValue(int(qMin<qint64>(1000, done * 1000 / expected)));
        } else {
            // An unknown expected size turns the bar into a busy indicator.
            ScanProgress->setRange(0, 0);
        }
    });
    connect(m_job.get(), &ScanJob::finished, this, &ScanDialog::scanEnded);
    m_job->start();
}

void ScanDialog::scanEnded()
{
    // A Running outcome leaves the dialog open; the other outcomes end it with Accepted, Rejected
    // or Failed.
    switch (m_job->outcome()) {
    case ScanJob::Outcome::Written: accept(); break;
    case ScanJob::Outcome::Cancelled: done(Rejected); break;
    case ScanJob::Outcome::Failed: fail(m_job->error()); break;
    case ScanJob::Outcome::Running: break;
    }
}

void ScanDialog::fail(const RuntimeError& error)
{
    QMessageBox::warning(this, QStringLiteral("Tessaly"), ScannerText::error(error));
    // Failed (2) differs from Accepted and Rejected, so the caller can tell a failure the user has
    // already been told about.
    done(Failed);
}

void ScanDialog::reject()
{
    // A running job is only asked to cancel, and the dialog stays open until the job's finished
    // signal reaches scanEnded. Disabling Cancel means the request is sent once.
    if (m_job && m_job->outcome() == ScanJob::Outcome::Running) {
        CancelButton->setEnabled(false);
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

} // namespace tessaly
