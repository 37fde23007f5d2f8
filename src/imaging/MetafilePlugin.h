#pragma once

#include <QByteArray>
#include <QImage>

namespace tessaly::MetafilePlugin {

// Renders a metafile at dpi as Format_ARGB32 through the plug-in, loaded on first use from
// beside the program, the installed library folder or the build tree. RuntimeError 481 when the
// metafile does not render or the plug-in is missing.
QImage render(const QByteArray& data, int dpi);

} // namespace tessaly::MetafilePlugin
