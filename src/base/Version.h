#pragma once

#include <QString>

namespace tessaly::Version {

inline constexpr int Major = TESSALY_VERSION_MAJOR;
inline constexpr int Minor = TESSALY_VERSION_MINOR;
inline constexpr int Revision = TESSALY_VERSION_PATCH;

// "2.2.0": the form every caption and the update check use.
inline QString text() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }

inline constexpr const char* WebAddress = "https://www.tessaly.example/";

} // namespace tessaly::Version
