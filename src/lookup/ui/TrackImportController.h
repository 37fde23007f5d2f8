#pragma once

#include <QObject>
#include <QString>

class QMainWindow;

namespace tessaly {

class CoverDocument;
class ProgramFolder;
class SettingsFile;
class StatusLine;
struct ModeContext;

// File > Import Track List… and Import Track List From Folder…: the tracks of a text file, CUE
// sheet, playlist or folder of audio files go into the cover's track list.
class TrackImportController : public QObject {
    Q_OBJECT
public:
    TrackImportController(const ModeContext& context, QObject* parent);

    // The import itself, once a file or folder is chosen; false, with a message, when it fails.
    bool import(const QString& path);

private:
    void choose(bool folder);
    QString text(const char* key, const char* english) const;

    QMainWindow& m_window;
    CoverDocument& m_document;
    StatusLine& m_status;
    SettingsFile& m_settings;
    const ProgramFolder& m_folder;
    QString m_lastFolder;
};

} // namespace tessaly
