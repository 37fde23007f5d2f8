#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The places a camera or memory card shows up: mounted file systems on removable block devices
// (card readers, USB sticks, USB cameras in mass-storage mode) and cameras or phones that the
// desktop mounts through its MTP/PTP layer. The sources are files and folders so that tests hand
// in their own.
class RemovableDrives {
public:
    // mountTable: a file in /proc/self/mounts form; sysBlock: a folder in /sys/block form;
    // runtimeFolder: the user's runtime folder, whose gvfs/ holds the camera mounts ("" for none).
    RemovableDrives(QString mountTable, QString sysBlock, QString runtimeFolder);
    // The running system's sources.
    static RemovableDrives ofSystem();

    // Mount points in mount-table order, each device once, then the camera folders by name.
    QStringList list() const;

private:
    bool isRemovable(const QString& device) const;
    QString diskOf(const QString& deviceName) const;
    QStringList cameraFolders() const;

    QString m_mountTable;
    QString m_sysBlock;
    QString m_runtimeFolder;
};

} // namespace tessaly
