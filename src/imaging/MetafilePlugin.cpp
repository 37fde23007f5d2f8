/*
 * Renders metafiles through a plug-in loaded at run time behind a C interface. renderer() finds
 * its entry point once per process, and render() calls it with pixelsFor as the allocation
 * callback and the result image as its context, so the plug-in draws straight into that image's
 * pixels.
 */
#include "imaging/MetafilePlugin.h"

#include "base/ProgramParts.h"
#include "base/RuntimeError.h"
#include "imaging/MetafilePluginAbi.h"

#include <QLibrary>

#include <mutex>

namespace tessaly::MetafilePlugin {

namespace {

TessalyRenderMetafile renderer()
{
    static TessalyRenderMetafile function = nullptr;
    static std::once_flag loaded;
    // A failed search is not repeated: function stays null, and every later render throws.
    std::call_once(loaded, [] {
        for (const QString& folder : ProgramParts::folders()) {
            // Never unloaded: ImageMagick keeps threads and handlers of its own once initialised.
            auto* library = new QLibrary(folder + QStringLiteral("/tessaly_metafile"));
            if (library->load()) {
                function = reinterpret_cast<TessalyRenderMetafile>(library->resolve(TESSALY_RENDER_METAFILE));
                if (function)
                    return;
            }
            delete library;
        }
    });
    return function;
}

unsigned char* pixelsFor(void* context, std::size_t width, std::size_t height)
{
    auto& image = *static_cast<QImage*>(context);
    // Either side over 1,048,576 pixels is refused, which also keeps both sides within int.
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20)
        return nullptr;
    image = QImage(int(width), int(height), QImage::Format_ARGB32);
    // The plug-in writes packed rows; Format_ARGB32 rows are 4 x width bytes, so they match.
    return image.isNull() ? nullptr : image.bits();
}

} // namespace

QImage render(const QByteArray& data, int dpi)
{
    const TessalyRenderMetafile function = renderer();
    QImage image;
    // A zero return that never allocated an image still counts as a failure.
    if (!function || function(data.constData(), std::size_t(data.size()), dpi, pixelsFor, &image) != 0 || image.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    return image;
}

} // namespace tessaly::MetafilePlugin
