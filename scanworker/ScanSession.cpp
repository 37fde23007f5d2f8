/*
 * Runs one SANE scan from opening the device to the last frame and reports how it ended through
 * the StreamWriter. initialise starts SANE, run opens the device and applies the settings, then
 * scan sends each frame's parameters, data and frame end. Every step returns End::Sent when the
 * outcome (picture, failure or cancel) reached the parent and End::Lost when it did not, and run
 * turns that into exit code 0 or 1. The destructor closes any open handle and calls sane_exit only
 * after a successful initialise.
 */
#include "ScanSession.h"

#include "StopSignal.h"
#include "StreamWriter.h"

#include "acquire/SaneOptionSetter.h"

namespace tessaly {

ScanSession::~ScanSession()
{
    // Whatever way the scan ended, the device is left ready for the next opener, within the
    // watchdog's time.
    StopSignal::armWatchdog();
    if (m_handle) {
        sane_cancel(m_handle);
        sane_close(m_handle);
    }
    if (m_initialised)
        sane_exit();
}

int ScanSession::run(const char* device, const Settings& settings)
{
    End end = open(device, settings);
    // A failed open has already sent its failure and left the handle null, so it ends the run
    // without a scan.
    if (end == End::Sent && m_handle)
        end = scan();
    return end == End::Sent ? 0 : 1;
}

ScanSession::End ScanSession::fail(SANE_Status status, const std::string& text)
{
    // The status and text go to the parent; whether they arrived decides Sent or Lost.
    return m_out.sendFailure(status, text.c_str()) ? End::Sent : End::Lost;
}

bool ScanSession::initialise()
{
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        fail(status, sane_strstatus(status));
        return false;
    }
    m_initialised = true;
    return true;
}

ScanSession::End ScanSession::open(const char* device, const Settings& settings)
{
    const SANE_Status status = sane_open(device, &m_handle);
    if (status != SANE_STATUS_GOOD) {
        // Cleared so the destructor does not cancel or close a handle that sane_open never gave.
        m_handle = nullptr;
        return fail(status, std::string("The scanner could not be opened: ") + sane_strstatus(status));
    }
    SaneOptionSetter setter(m_handle);
    for (const auto& [name, text] : settings) {
        using Result = SaneOptionSetter::Result;
        const Result result = setter.set(name.c_str(), text);
        if (result == Result::Done)
            continue;
        // Results other than Done and Refused carry no SANE status of their own, so they are
        // reported as SANE_STATUS_INVAL.
        const SANE_Status refused = result == Result::Refused ? setter.status() : SANE_STATUS_INVAL;
        sane_close(m_handle);
        m_handle = nullptr;
        return fail(refused, "The scanner refused " + name + " = " + text + ": " + sane_strstatus(refused));
    }
    return End::Sent;
}

ScanSession::End ScanSession::scan()
{
    const auto stopped = [] { return StopSignal::requested(); };
    // One pass per frame; the loop repeats until a frame's parameters have last_frame set.
    for (;;) {
        if (stopped())
            return End::Lost;
        const SANE_Status started = sane_start(m_handle);
        // A stop during sane_start ends the session without telling the parent.
        if (stopped())
            return End::Lost;
        if (started == SANE_STATUS_CANCELLED)
            return m_out.sendCancelled() ? End::Sent : End::Lost;
        if (started != SANE_STATUS_GOOD)
            return fail(started, sane_strstatus(started));
        SANE_Parameters parameters{};
        const SANE_Status measured = sane_get_parameters(m_handle, &parameters);
        if (measured != SANE_STATUS_GOOD)
            return fail(measured, sane_strstatus(measured));
        if (!m_out.sendFrame(parameters))
            return End::Lost;
        for (;;) {
            // A null buffer means the stream can take no more data, so the session ends as Lost.
            SANE_Byte* buffer = m_out.nextBuffer();
            if (!buffer)
                return End::Lost;
            SANE_Int length = 0;
            const SANE_Status status = sane_read(m_handle, buffer, StreamWriter::bufferCapacity(), &length);
            // A stop interrupts a waiting read, which a backend may report as any error.
            if (stopped())
                return End::Lost;
            if (status == SANE_STATUS_EOF)
                break;
            if (status == SANE_STATUS_CANCELLED)
                return m_out.sendCancelled() ? End::Sent : End::Lost;
            if (status != SANE_STATUS_GOOD)
                return fail(status, sane_strstatus(status));
            if (length > 0 && !m_out.sendData(length))
                return End::Lost;
        }
        if (!m_out.sendFrameEnd())
            return End::Lost;
        if (parameters.last_frame)
            return End::Sent;
    }
}

} // namespace tessaly
