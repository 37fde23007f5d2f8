#pragma once

#include "base/ProgramFolder.h"
#include "online/InstallerSignature.h"
#include "settings/WindowTexts.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tessaly {

class Download;
class ProgramFolder;

// Live update: fetches Update.bin, offers a newer release and installs it. Only an installer that
// carries the publisher's signature is started; the program then ends.
class LUpdate : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 DescriptionLimit = 1024 * 1024;
    static constexpr qint64 InstallerLimit = 1024LL * 1024 * 1024;

    LUpdate(const ProgramFolder& folder, const QUrl& descriptionAddress, InstallerSignature signature,
            std::optional<bool> topmost, QWidget* mainWindow, TextReader texts = {});

    // Clears the old description, then fetches it anew.
    void load();
    // How the program ends once the installer runs; the application's exit unless a test says otherwise.
    void setExit(std::function<void()> exit) { m_exit = std::move(exit); }

    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QListWidget* List1;
    QProgressBar* ProgressBar1;
    QLabel* Outcome;
    QPushButton* Command1;
    QPushButton* Command2;
    QLineEdit* FilName;
    Download* Updater;
    Download* Downloader;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupForm();
    void checkForUpdate();
    void install();
    void showProgress(qint64 received, qint64 total);
    void installerReceived();
    // The error, and what it meant for the update in words.
    void fail(const RuntimeError& error, const QString& outcome);
    QString text(const char* key, const char* english) const;
    QString descriptionFile() const;
    QString installerFile() const;

    ProgramFolder m_folder;
    QUrl m_address;
    InstallerSignature m_signature;
    QWidget* m_mainWindow;
    TextReader m_texts;
    QString m_signatureText;
    std::function<void()> m_exit;
};

} // namespace tessaly
