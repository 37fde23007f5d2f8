#pragma once

namespace tessaly {

class SettingsFile;

// What Settings.ini asks of every print job, read when a job starts so a change in the Settings
// menu counts from the next job on.
struct JobOptions {
    enum class Colour { AsPrinterIsSet, Monochrome, Colour };

    Colour colour = Colour::AsPrinterIsSet;
    // Negative: the printer's draft, normal or best level; positive: dots per inch.
    int quality = 0;

    // RuntimeError 13 or 6 when the quality is no whole number or too large.
    static JobOptions read(SettingsFile& settings);
    static int readQuality(SettingsFile& settings);
};

} // namespace tessaly
