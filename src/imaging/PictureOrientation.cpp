/*
 * Turns a stored picture upright from Qt's transformation flags: mirror and flip first, then a
 * clockwise quarter turn when the Rotate90 bit is set. turnedSize applies the same side swap to
 * sizes.
 */
#include "imaging/PictureOrientation.h"

#include "base/RuntimeError.h"
#include "imaging/modRotate.h"

namespace tessaly::PictureOrientation {

QImage upright(QImage stored, Transformations transformations)
{
    if (transformations == QImageIOHandler::TransformationNone)
        return stored;
    // Its mirror and flip bits make a half turn before the quarter turn: one anticlockwise pass does both.
    if (transformations == QImageIOHandler::TransformationRotate270)
        return modRotate::RotatePicture(stored, modRotate::Turn::Anticlockwise);
    const bool mirror = transformations.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = transformations.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror || flip) {
        // mirrored takes (horizontal, vertical); a null result means the copy could not be
        // allocated.
        stored = std::move(stored).mirrored(mirror, flip);
        if (stored.isNull())
            throw RuntimeError::of(Err::OutOfMemory);
    }
    // Turning after the mirror keeps the tag's order; Rotate90 alone or with a mirror lands here.
    return swapsSides(transformations) ? modRotate::RotatePicture(stored, modRotate::Turn::Clockwise) : stored;
}

bool swapsSides(Transformations transformations)
{
    return transformations.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize turnedSize(const QSize& size, Transformations transformations)
{
    return swapsSides(transformations) ? size.transposed() : size;
}

} // namespace tessaly::PictureOrientation
