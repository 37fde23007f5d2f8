#pragma once

#include <QString>

namespace tessaly {

class SettingsFile;

// The audio disc in a drive, as the music database identifies it.
namespace DiscDrive {

// The drive to read: Settings.ini key DiscDevice when set, else the system's default drive.
QString device(SettingsFile& settings);
// The disc ID of the audio disc in the drive. Blocks while the drive spins up, so callers run it off
// the interface thread. Throws RuntimeError with a clear description when there is no such drive,
// no disc in it, or a disc without audio tracks.
QString readId(const QString& device);

} // namespace DiscDrive
} // namespace tessaly
