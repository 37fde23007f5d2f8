#pragma once

#include <cstddef>

// The C interface between the program and its metafile plug-in, which alone links ImageMagick so
// that only opening a metafile pays for loading it.
extern "C" {

// Returns the buffer for width x height 32-bit 0xAARRGGBB pixels, rows without padding;
// null when it cannot be had.
typedef unsigned char* (*TessalyPixelsFor)(void* context, std::size_t width, std::size_t height);

// Renders the metafile at dpi into the buffer pixelsFor hands out. 0 on success.
typedef int (*TessalyRenderMetafile)(const void* data, std::size_t size, int dpi, TessalyPixelsFor pixelsFor,
                                     void* context);
}

#define TESSALY_RENDER_METAFILE "tessaly_render_metafile"
