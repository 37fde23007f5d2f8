/*
 * Wraps one SANE device handle: option reads go to the device each time, and each accepted write
 * is also recorded as a name and text pair. A scan closes the handle and hands the device name and
 * that list to a separate scanning program. It then reads that program's stream through
 * ScanStreamReader, and on leaving, by return or exception, reopens the device and replays the
 * list. A spare program is readied after opening and after each scan. cancel() may run on another
 * thread and reaches the running program through m_worker under m_workerLock.
 */
#include "acquire/SaneScanner.h"

#include "acquire/SaneOptionSetter.h"
#include "acquire/ScanStream.h"
#include "acquire/ScanStreamReader.h"
#include "acquire/ScanWorkerProcess.h"
#include "acquire/ScanWorkerSpare.h"
#include "base/ProgramParts.h"
#include "base/RuntimeError.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QFileInfo>

#include <cmath>

namespace tessaly {

// Pairs the number sane_control_option needs with the descriptor read from the current handle;
// callers look it up again for each use.
struct SaneScanner::Option {
    SANE_Int index;
    const SANE_Option_Descriptor* descriptor;
};

namespace {

SANE_Handle handleOf(void* handle)
{
    return static_cast<SANE_Handle>(handle);
}

QString statusText(SANE_Status status)
{
    return QString::fromUtf8(sane_strstatus(status));
}

RuntimeError deviceError(SANE_Status status)
{
    return {Err::DeviceIO, statusText(status)};
}

// Resolutions offered when a device only gives a range.
constexpr int UsualResolutions[] = {75, 100, 150, 200, 300, 400, 600, 800, 1200, 2400, 4800};

RuntimeError workerError(const QString& text)
{
    return {Err::DeviceIO, text};
}

// TESSALY_SCAN_PROGRAM names another scanning program, for a packager's layout or a test's.
QString scanProgram()
{
    // A program named here is used only if it is executable; there is no fallback to the search
    // when it is not.
    const QString chosen = qEnvironmentVariable("TESSALY_SCAN_PROGRAM");
    if (!chosen.isEmpty()) {
        if (!QFileInfo(chosen).isExecutable())
            throw workerError(QStringLiteral("The scanning program %1 is missing").arg(chosen));
        return chosen;
    }
    const QString name = QString::fromLatin1(ScanStream::Program);
    // When the search fails, the error lists every folder that was looked in.
    const QString found = ProgramParts::findProgram(name);
    if (found.isEmpty())
        throw workerError(QStringLiteral("The scanning program %1 is missing; looked in %2")
                              .arg(name, ProgramParts::folders().join(QLatin1String(", "))));
    return found;
}

void refillSpare() noexcept
{
    // A missing program is ignored here, since scan() looks it up again and throws the error
    // itself.
    try {
        ScanWorkerSpare::refill(scanProgram());
    } catch (const RuntimeError&) {
    }
}

} // namespace

SaneScanner::SaneScanner(const QString& deviceName)
    : m_device(deviceName)
{
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(deviceName.toUtf8().constData(), &handle);
    // A failed open throws DeviceUnavailable with SANE's status text, so no object exists and
    // nothing is closed.
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, statusText(status)};
    m_handle = handle;
    refillSpare();
}

SaneScanner::~SaneScanner()
{
    if (m_handle)
        sane_close(handleOf(m_handle));
}

std::optional<SaneScanner::Option> SaneScanner::option(const char* name) const
{
    SANE_Int index = 0;
    if (const SANE_Option_Descriptor* d = SaneOptionSetter(handleOf(m_handle)).find(name, &index))
        return Option{index, d};
    return std::nullopt;
}

double SaneScanner::number(const Option& o) const
{
    SANE_Word value = 0;
    // A failed read gives 0, which resolution() and area() report as it is; a single word is read,
    // fitting a non-array INT or FIXED option.
    if (sane_control_option(handleOf(m_handle), o.index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return o.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
}

void SaneScanner::set(const char* name, const std::string& text)
{
    SaneOptionSetter setter(handleOf(m_handle));
    switch (setter.set(name, text)) {
    // Only settings the device accepted are recorded, in the order made, so the scanning program
    // replays what succeeded here.
    case SaneOptionSetter::Result::Done: m_settings.emplace_back(name, text); return;
    case SaneOptionSetter::Result::Unknown:
    // Unknown and read-only options both throw SubscriptOutOfRange; a value of the wrong kind
    // throws TypeMismatch, and a device refusal throws DeviceIO with SANE's status text.
    case SaneOptionSetter::Result::ReadOnly: throw RuntimeError::of(Err::SubscriptOutOfRange);
    case SaneOptionSetter::Result::WrongKind: throw RuntimeError::of(Err::TypeMismatch);
    case SaneOptionSetter::Result::Refused: throw deviceError(setter.status());
    }
}

QStringList SaneScanner::modes() const
{
    QStringList offered;
    const auto o = option(SANE_NAME_SCAN_MODE);
    if (!o || o->descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return offered;
    for (const SANE_String_Const* s = o->descriptor->constraint.string_list; *s; ++s) {
        const QString name = QString::fromUtf8(*s);
        const QString lower = name.toLower();
        // Matching is case-insensitive on colour and grey spellings, so ["Color", "Gray",
        // "Lineart"] gives ["Color", "Gray"].
        if (lower.contains(QLatin1String("color")) || lower.contains(QLatin1String("colour")) ||
            lower.contains(QLatin1String("gray")) || lower.contains(QLatin1String("grey")))
            offered << name;
    }
    return offered;
}

QString SaneScanner::mode() const
{
    const auto o = option(SANE_NAME_SCAN_MODE);
    if (!o)
        return {};
    // One byte beyond the option's size keeps a terminating zero; if the read fails the buffer
    // stays zeroed and the mode is empty.
    QByteArray value(o->descriptor->size + 1, '\0');
    sane_control_option(handleOf(m_handle), o->index, SANE_ACTION_GET_VALUE, value.data(), nullptr);
    return QString::fromUtf8(value.constData());
}

void SaneScanner::setMode(const QString& mode)
{
    if (option(SANE_NAME_SCAN_MODE))
        set(SANE_NAME_SCAN_MODE, mode.toStdString());
}

QList<int> SaneScanner::resolutions() const
{
    QList<int> offered;
    const auto o = option(SANE_NAME_SCAN_RESOLUTION);
    if (!o)
        return offered;
    const SANE_Option_Descriptor* d = o->descriptor;
    const auto unfix = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // The first word of a SANE word list is its length, so the values are at 1 through that
        // count.
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i)
            offered << int(std::lround(unfix(d->constraint.word_list[i])));
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const double low = unfix(d->constraint.range->min);
        const double high = unfix(d->constraint.range->max);
        const double step = unfix(d->constraint.range->quant);
        for (int dpi : UsualResolutions) {
            // For a range of 50 to 1200 with step 25, fmod(75 - 50, 25) is 0, so 75 is kept, while
            // 2400 lies above the top. A step of 0 allows any value in the range.
            const bool onStep = step <= 0 || std::fmod(dpi - low, step) < 1e-6;
            if (dpi >= low && dpi <= high && onStep)
                offered << dpi;
        }
        // When no usual value fits, as in a range of 50 to 60, the maximum alone is offered.
        if (offered.isEmpty())
            offered << int(std::lround(high));
    } else {
        // Without a list or range constraint only the current value is offered.
        offered << resolution();
    }
    return offered;
}

int SaneScanner::resolution() const
{
    const auto o = option(SANE_NAME_SCAN_RESOLUTION);
    return o ? int(std::lround(number(*o))) : 0;
}

void SaneScanner::setResolution(int dpi)
{
    if (option(SANE_NAME_SCAN_RESOLUTION))
        set(SANE_NAME_SCAN_RESOLUTION, std::to_string(dpi));
}

ScanArea SaneScanner::bed() const
{
    ScanArea bed;
    // Bounds come from each corner option's range constraint; a missing or unconstrained option
    // leaves ScanArea's zeros. Only the low end of top-left and the high end of bottom-right are
    // kept.
    const auto extent = [this](const char* name, double& low, double& high) {
        const auto o = option(name);
        if (!o || o->descriptor->constraint_type != SANE_CONSTRAINT_RANGE)
            return;
        const SANE_Range* r = o->descriptor->constraint.range;
        const bool fixed = o->descriptor->type == SANE_TYPE_FIXED;
        low = fixed ? SANE_UNFIX(r->min) : r->min;
        high = fixed ? SANE_UNFIX(r->max) : r->max;
    };
    double unused = 0;
    extent(SANE_NAME_SCAN_TL_X, bed.left, unused);
    extent(SANE_NAME_SCAN_TL_Y, bed.top, unused);
    extent(SANE_NAME_SCAN_BR_X, unused, bed.right);
    extent(SANE_NAME_SCAN_BR_Y, unused, bed.bottom);
    return bed;
}

ScanArea SaneScanner::area() const
{
    ScanArea area;
    const auto value = [this](const char* name) {
        const auto o = option(name);
        return o ? number(*o) : 0.0;
    };
    area.left = value(SANE_NAME_SCAN_TL_X);
    area.top = value(SANE_NAME_SCAN_TL_Y);
    area.right = value(SANE_NAME_SCAN_BR_X);
    area.bottom = value(SANE_NAME_SCAN_BR_Y);
    return area;
}

void SaneScanner::setArea(const ScanArea& area)
{
    // Corners in the order that keeps top-left before bottom-right whatever the old area was.
    const std::pair<const char*, double> corners[] = {{SANE_NAME_SCAN_TL_X, area.left},
                                                      {SANE_NAME_SCAN_TL_Y, area.top},
                                                      {SANE_NAME_SCAN_BR_X, area.right},
                                                      {SANE_NAME_SCAN_BR_Y, area.bottom}};
    // Corners the device lacks are skipped. Each value set is recorded, so the scanning program
    // replays the corners in this same order.
    for (const auto& [name, value] : corners)
        if (option(name))
            set(name, SaneOptionSetter::numberText(value));
}

QString SaneScanner::areaUnit() const
{
    const auto o = option(SANE_NAME_SCAN_BR_X);
    // The unit is judged from the bottom-right x option alone; anything but pixels, or no such
    // option, gives "mm".
    return o && o->descriptor->unit == SANE_UNIT_PIXEL ? QStringLiteral("px") : QStringLiteral("mm");
}

void SaneScanner::setOption(const QString& name, const QString& value)
{
    const QByteArray key = name.toUtf8();
    const auto o = option(key.constData());
    if (!o)
        throw RuntimeError::of(Err::SubscriptOutOfRange);
    // The kind is checked here, so a bad value throws TypeMismatch before set() runs; numbers are
    // rewritten through numberText into the C notation the setter and the recorded list use.
    switch (o->descriptor->type) {
    case SANE_TYPE_BOOL:
        if (value != QLatin1String("true") && value != QLatin1String("false"))
            throw RuntimeError::of(Err::TypeMismatch);
        set(key.constData(), value.toStdString());
        break;
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        bool ok = false;
        const double n = value.toDouble(&ok);
        if (!ok)
            throw RuntimeError::of(Err::TypeMismatch);
        set(key.constData(), SaneOptionSetter::numberText(n));
        break;
    }
    case SANE_TYPE_STRING: set(key.constData(), value.toStdString()); break;
    default: throw RuntimeError::of(Err::TypeMismatch);
    }
}

void SaneScanner::cancel()
{
    // The flag is set before the lock is taken, so a scan whose program is not yet listed still
    // gets it through ScanStreamReader. Terminating under the lock keeps the process object alive
    // while it is used.
    m_cancelled = true;
    const std::lock_guard guard(m_workerLock);
    if (m_worker)
        m_worker->terminate();
}

void SaneScanner::reopen()
{
    SANE_Handle handle = nullptr;
    // On failure the handle stays null: option lookups then find nothing, and the next scan still
    // runs from the recorded list.
    if (sane_open(m_device.toUtf8().constData(), &handle) != SANE_STATUS_GOOD)
        return;
    m_handle = handle;
    // As the scanning program did: a setting refused now was taken before, and the next scan
    // replays the list anyway.
    SaneOptionSetter setter(handle);
    for (const auto& [name, text] : m_settings)
        setter.set(name.c_str(), text);
}

std::optional<QImage> SaneScanner::scan(const Progress& progress)
{
    // Cleared first, so a cancel from an earlier scan does not stop this one.
    m_cancelled = false;
    // Looked up while the device is still open, so a missing program throws before the handle is
    // closed.
    const QString program = scanProgram();

    // Most devices take one opener at a time: the program has the device while it scans.
    if (m_handle)
        sane_close(handleOf(m_handle));
    m_handle = nullptr;
    // Built right after the handle is closed, so any exit from here on reopens the device and
    // readies a new spare.
    struct Reopen {
        SaneScanner& scanner;
        ~Reopen()
        {
            scanner.reopen();
            refillSpare();
        }
    } reopen{*this};

    std::unique_ptr<ScanWorkerProcess> ready = ScanWorkerSpare::take(program);
    // A program started earlier may have ended since; a new one is started then, and a new
    // one that cannot take the settings tells why on its stream.
    if (!ready->begin(m_device, m_settings)) {
        ready = std::make_unique<ScanWorkerProcess>(program);
        ready->begin(m_device, m_settings);
    }
    ScanWorkerProcess& worker = *ready;
    // Lists the worker only while its stream is read. Being declared after ready, it is destroyed
    // first, so m_worker is cleared before the process object goes.
    struct Listed {
        SaneScanner& scanner;
        Listed(SaneScanner& s, ScanWorkerProcess* worker)
            : scanner(s)
        {
            const std::lock_guard guard(scanner.m_workerLock);
            scanner.m_worker = worker;
        }
        ~Listed()
        {
            const std::lock_guard guard(scanner.m_workerLock);
            scanner.m_worker = nullptr;
        }
    } listed(*this, &worker);
    return ScanStreamReader(worker, m_cancelled).read(progress);
}

} // namespace tessaly
