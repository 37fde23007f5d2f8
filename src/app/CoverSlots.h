#pragma once

#include <QString>

class QImage;
class QMimeData;

namespace tessaly {

class CoverDocument;
class SettingsFile;
class StatusLine;
struct RuntimeError;

// Puts pictures into the two cover slots of a document from files and drops, and saves them
// again. The window shows the file dialogs; everything after the choice happens here.
class CoverSlots {
public:
    CoverSlots(CoverDocument& document, StatusLine& status, SettingsFile& settings);

    // The open dialog was cancelled.
    void openCancelled();
    // Loads the chosen file into the slot: buttons, information line, frame, status texts.
    void openFile(int slot, const QString& path);
    // A drop onto the slot; true when accepted (the copy effect), false for none.
    bool drop(int slot, const QMimeData* data);
    // Writes the slot picture; returns the path written. Throws RuntimeError.
    QString save(int slot, const QString& path);

private:
    void showInfo(int slot, const QString& path);
    void applyFrame(QImage& picture);
    void reportError(const RuntimeError& error);

    CoverDocument& m_document;
    StatusLine& m_status;
    SettingsFile& m_settings;
};

} // namespace tessaly
