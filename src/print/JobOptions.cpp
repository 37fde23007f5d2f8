/*
 * Reads the print-job options from the settings afresh on each call: the black-and-white key
 * selects the colour mode, and the quality key is parsed as a whole number.
 */
#include "print/JobOptions.h"

#include "base/NumberText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly {

JobOptions JobOptions::read(SettingsFile& settings)
{
    JobOptions options;
    // Any other value leaves the printer's own colour mode.
    const QString blackAndWhite = settings.read(SettingsKeys::PrintInBW);
    if (blackAndWhite == QLatin1String("0"))
        options.colour = Colour::Colour;
    else if (blackAndWhite == QLatin1String("1"))
        options.colour = Colour::Monochrome;
    // readQuality is public as well, so the quality can be read without touching the colour key.
    options.quality = readQuality(settings);
    return options;
}

int JobOptions::readQuality(SettingsFile& settings)
{
    return NumberText::whole(settings.read(SettingsKeys::PrintQuality));
}

} // namespace tessaly
