#include "print/CupsQueue.h"

#include "base/Length.h"

#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// Qt's CUPS engine passes this property's name/value list to the job as its options (the key
// is not in Qt's public headers).
const auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

CupsQueue::CupsQueue(const QString& name)
    : CupsQueue(name, QPrinterInfo::printerInfo(name))
{
}

CupsQueue::CupsQueue(QString name, QPrinterInfo info)
    : m_name(std::move(name))
    , m_info(std::move(info))
{
}

std::optional<CupsQueue> CupsQueue::systemDefault()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QString name = info.printerName();
    return CupsQueue(std::move(name), std::move(info));
}

bool CupsQueue::noneInstalled()
{
    return QPrinterInfo::availablePrinters().isEmpty();
}

QList<int> CupsQueue::resolutions() const
{
    QList<int> listed = m_info.supportedResolutions();
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    return listed;
}

// The user's or the queue's Resolution option, else the printer's IPP default.
int CupsQueue::defaultResolution() const
{
    const QByteArray name = m_name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (const char* option = cupsGetOption("Resolution", dest->num_options, dest->options))
        dpi = QString::fromUtf8(option).remove(QStringLiteral("dpi")).section(QLatin1Char('x'), 0, 0).toInt();
    if (dpi <= 0) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
                ipp_res_t units = IPP_RES_PER_INCH;
                int y = 0;
                const int x = ippGetResolution(attr, 0, &y, &units);
                dpi = units == IPP_RES_PER_CM ? qRound(x * Length::inches(1).toCm()) : x;
            }
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(1, dest);
    return dpi;
}

// Qt's printer information leaves the URI out; libcups has it among the queue's options.
QString CupsQueue::deviceUri() const
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    const QByteArray name = m_name.toUtf8();
    const cups_dest_t* dest = cupsGetDest(name.constData(), nullptr, count, dests);
    const char* uri = dest ? cupsGetOption("device-uri", dest->num_options, dest->options) : nullptr;
    const QString result = uri ? QString::fromUtf8(uri) : QString();
    cupsFreeDests(count, dests);
    return result;
}

PrinterDescription CupsQueue::describe() const
{
    return {m_name, m_info.makeAndModel(), deviceUri()};
}

// The list holds name/value pairs, which Qt reads two by two; a name left without its value is
// dropped, options the printer dialog set stay as they are.
void CupsQueue::setJobOption(QPrinter& job, const QString& option, const QString& value)
{
    QStringList options = job.printEngine()->property(CupsOptions).toStringList();
    qsizetype at = 0;
    while (at + 1 < options.size() && options.at(at) != option)
        at += 2;
    if (at + 1 < options.size())
        options[at + 1] = value;
    else
        options = options.mid(0, at) + QStringList{option, value};
    job.printEngine()->setProperty(CupsOptions, options);
}

} // namespace tessaly
