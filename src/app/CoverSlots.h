#pragma once

#include <QString>

class QImage;
class QMimeData;

namespace tessaly {

class SettingsFile;
class SlotView;
struct RuntimeError;

// Puts pictures into the two cover slots from files and drops, and saves them again.
// The window shows the file dialogs; everything after the choice happens here.
class CoverSlots {
public:
    CoverSlots(SlotView& view, SettingsFile& settings);

    // The open dialog was cancelled.
    void openCancelled();
    // Loads the chosen file into the slot: buttons, information line, frame, status texts.
    void openFile(int slot, const QString& path);
    // A drop onto the slot; true when accepted (the copy effect), false for none.
    bool drop(int slot, const QMimeData* data);
    // Writes the slot picture; returns the path written. Throws RuntimeError.
    QString save(int slot, const QString& path);

    static constexpr const char* Ready = "Status: Ready.....";

private:
    void showInfo(int slot, const QString& path);
    void applyFrame(QImage& picture);
    void reportError(const RuntimeError& error);

    SlotView& m_view;
    SettingsFile& m_settings;
};

} // namespace tessaly
