#include "acquire/ImportChoice.h"

#include "app/CoverDocument.h"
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
        if (failedSlot)
            *failedSlot = slot;
        (slot == 1 ? pictures.front : pictures.back) = PictureFile::load(chosen(slot));
    }
    if (failedSlot)
        *failedSlot = 0;
    return pictures;
}

void ImportChoice::handOver(const Pictures& pictures, CoverDocument& document)
{
    // Only the picture arrives: no information line, no frame.
    if (!pictures.back.isNull())
        document.loadPicture(2, pictures.back, QString());
    if (!pictures.front.isNull())
        document.loadPicture(1, pictures.front, QString());
    document.enableButtons(1);
    document.enableButtons(2);
}

} // namespace tessaly
