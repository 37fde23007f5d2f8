#include "acquire/SaneLibrary.h"

#include "base/RuntimeError.h"

#include <sane/sane.h>

namespace tessaly {

namespace {

QString text(SANE_String_Const s)
{
    return s ? QString::fromUtf8(s) : QString();
}

} // namespace

SaneLibrary& SaneLibrary::shared()
{
    // Constructed on first use, destroyed (sane_exit) when the program ends.
    static SaneLibrary library;
    return library;
}

SaneLibrary::SaneLibrary()
{
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, text(sane_strstatus(status))};
}

SaneLibrary::~SaneLibrary()
{
    sane_exit();
}

QList<ScannerDevice> SaneLibrary::devices()
{
    const SANE_Device** list = nullptr;
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, text(sane_strstatus(status))};
    QList<ScannerDevice> found;
    for (int i = 0; list && list[i]; ++i)
        found.append({text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
    return found;
}

} // namespace tessaly
