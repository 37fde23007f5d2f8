// The metafile plug-in: ImageMagick's WMF coder behind a C entry point, loaded on demand.
#include "imaging/MetafilePluginAbi.h"

#include <Magick++.h>

#include <mutex>

extern "C" __attribute__((visibility("default"))) int tessaly_render_metafile(const void* data, std::size_t size,
                                                                              int dpi, TessalyPixelsFor pixelsFor,
                                                                              void* context)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });
    try {
        Magick::Image picture;
        picture.quiet(true);
        picture.density(Magick::Geometry(dpi, dpi));
        // Names the coder outright, so no other format is ever guessed from the content.
        picture.magick("WMF");
        picture.read(Magick::Blob(data, size));
        // The program's 32-bit pixels are 0xAARRGGBB words.
        const char* order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "BGRA" : "ARGB";
        unsigned char* pixels = pixelsFor(context, picture.columns(), picture.rows());
        if (!pixels)
            return 1;
        picture.write(0, 0, picture.columns(), picture.rows(), order, Magick::CharPixel, pixels);
        return 0;
    } catch (const Magick::Exception&) {
        return 1;
    } catch (const std::exception&) {
        return 1;
    }
}
