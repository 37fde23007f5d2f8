#pragma once

#include "coverfile/RecentCovers.h"
#include "ui/ModeContext.h"

#include <QObject>
#include <QString>

namespace tessaly {

struct RuntimeError;

// File > Open Cover…, Recent Covers, Save Cover and Save Cover As…: the whole cover to one file and
// back. CoverFile does the work; this asks for the file, says what went wrong and shows the
// file's name in the title bar.
class CoverFileController : public QObject {
    Q_OBJECT
public:
    CoverFileController(const ModeContext& context, QObject* parent);

    // Replaces the whole cover with the file's, or changes nothing and says why. True when opened.
    bool open(const QString& path);
    // Writes the cover to the file, or says why not; the cover stays as it is either way.
    bool save(const QString& path);
    // The file the cover was opened from or saved to last; empty before either.
    const QString& file() const { return m_file; }

    void openCover();
    void saveCover();
    void saveCoverAs();

signals:
    // A file replaced the whole cover: whatever was done to the cover before is no longer its past.
    void coverOpened(const QString& path);

private:
    void remember(const QString& path);
    void fillRecent();
    QString chosenFile(bool saving);
    QString text(const char* key, const QString& english) const;
    // A message box: what failed, the file, and the error in the language in use.
    void message(const char* key, const QString& english, const QString& path, const RuntimeError& error);

    ModeContext m_context;
    RecentCovers m_recent;
    QString m_file;
    QString m_programTitle; // the title bar's text before a file was named in it
};

} // namespace tessaly
