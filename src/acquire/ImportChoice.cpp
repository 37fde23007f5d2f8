/*
 * Holds the chosen path for slot 1 (front) and for any other slot number (back), loads every
 * chosen picture before handing any over, then gives the loaded ones to the cover.
 */
#include "acquire/ImportChoice.h"

#include "document/CoverSlots.h"
#include "imaging/PictureFile.h"

namespace tessaly {

void ImportChoice::choose(int slot, const QString& path)
{
    (slot == 1 ? m_front : m_back) = path;
}

void ImportChoice::forget(int slot)
{
    choose(slot, QString());
}

ImportChoice::Pictures ImportChoice::load(int* failedSlot) const
{
    Pictures pictures;
    for (int slot : {2, 1}) {
        if (chosen(slot).isEmpty())
            continue;
        // Set before each load, so if a load throws, the caller learns which slot it was; reset to
        // 0 once every load has succeeded.
        if (failedSlot)
            *failedSlot = slot;
        (slot == 1 ? pictures.front : pictures.back) = PictureFile::load(chosen(slot));
    }
    if (failedSlot)
        *failedSlot = 0;
    return pictures;
}

void ImportChoice::handOver(const Pictures& pictures, CoverSlots& target) const
{
    for (int slot : {2, 1}) {
        const QImage& picture = slot == 1 ? pictures.front : pictures.back;
        if (!picture.isNull())
            target.openFile(slot, chosen(slot), [&picture] { return picture; });
    }
}

} // namespace tessaly
