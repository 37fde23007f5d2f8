#pragma once

#include <QStringList>

namespace tessaly {

class CoverDocument;
class SettingsFile;
class StatusLine;

// Pictures named when the program starts (the command line, a file manager's "Open With").
class StartPictures {
public:
    // The first file goes into slot 1, the second into slot 2, each as opening it there would load
    // it. A file that does not load leaves its slot as it was; the status line keeps the first such
    // error with the file's name, so the second file's success does not hide it. Files beyond two
    // are named in the status line as left out.
    static void open(CoverDocument& document, StatusLine& status, SettingsFile& settings, const QStringList& files);
};

} // namespace tessaly
