/*
 * Keeps SANE initialised through one process-wide object, calling sane_init only when it is not
 * already open, and shuts it down when the application object is destroyed or when that static
 * object is destroyed, whichever comes first.
 */
#include "acquire/SaneLibrary.h"

#include "acquire/ScanWorkerSpare.h"

#include "base/RuntimeError.h"

#include <QCoreApplication>

#include <sane/sane.h>

namespace tessaly {

namespace {

QString text(SANE_String_Const s)
{
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace

SaneLibrary& SaneLibrary::instance()
{
    static SaneLibrary library;
    return library;
}

SaneLibrary& SaneLibrary::shared()
{
    SaneLibrary& library = instance();
    library.open();
    return library;
}

void SaneLibrary::close()
{
    instance().exit();
}

void SaneLibrary::open()
{
    if (m_open)
        return;
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, text(sane_strstatus(status))};
    m_open = true;
    // Runs as the application object is destroyed; registered again after each opening,
    // since the list is emptied as it runs.
    if (QCoreApplication::instance())
        qAddPostRoutine(&SaneLibrary::close);
}

void SaneLibrary::exit()
{
    if (!m_open)
        return;
    // Cleared first so that a second call, such as from the post routine and then the destructor,
    // does nothing; the worker spare is cleared before SANE is shut down.
    m_open = false;
    ScanWorkerSpare::clear();
    sane_exit();
}

SaneLibrary::~SaneLibrary()
{
    exit();
}

QList<ScannerDevice> SaneLibrary::devices()
{
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for remote devices too; the list belongs to SANE, so its strings are turned
    // into QStrings for each ScannerDevice.
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, text(sane_strstatus(status))};
    QList<ScannerDevice> found;
    for (int i = 0; list && list[i]; ++i)
        found.append({text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
    return found;
}

} // namespace tessaly
