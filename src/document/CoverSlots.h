#pragma once

#include <QString>

#include <functional>

class QImage;
class QMimeData;

namespace tessaly {

class CImageInfo;
class CoverDocument;
class SettingsFile;
class StatusLine;

// Puts pictures into the two cover slots of a document from files and drops, and saves them
// again. The window shows the file dialogs; everything after the choice happens here.
class CoverSlots {
public:
    CoverSlots(CoverDocument& document, StatusLine& status, SettingsFile& settings);

    // The open dialog was cancelled.
    void openCancelled();
    // Loads the chosen file into the slot: picture, information line, frame, status texts. A file
    // that fails to load changes nothing in the slot; the status shows the error. True when loaded.
    bool openFile(int slot, const QString& path);
    // The same with the picture from decode (which may throw RuntimeError), e.g. one decoded
    // elsewhere at print size.
    bool openFile(int slot, const QString& path, const std::function<QImage()>& decode);
    // A picture that arrives without a file (a scan): information line from the picture itself,
    // and frame as for an opened file.
    void importPicture(int slot, const QImage& picture);
    // A drop onto the slot; true when accepted (the copy effect), false for none. A refused drop
    // says why in the status line.
    bool drop(int slot, const QMimeData* data);
    // Why a drop of this data would be refused, "" when its first file may be loaded.
    static QString dropRefusal(const QMimeData* data);

    // Writes the slot picture; returns the path written. Throws RuntimeError.
    QString save(int slot, const QString& path);

private:
    bool load(int slot, const QString& path, const std::function<QImage()>& decode);
    // The information line from the file's header, or from the decoder where the header reader
    // does not know the format.
    static QString infoLine(const QString& path, const CImageInfo& header, const QImage& decoded);
    // Read when a picture arrives: the setting and the sticky label, which is cut round, decide.
    bool frameWanted();

    CoverDocument& m_document;
    StatusLine& m_status;
    SettingsFile& m_settings;
};

} // namespace tessaly
