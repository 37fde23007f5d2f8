#pragma once

#include "online/CoverSiteList.h"
#include "settings/WindowTexts.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace tessaly {

class Download;
class PictureButton;
class ProgramFolder;

// The directory of cover-art sites: fetched from the server on every opening, kept as CvrS.bin,
// listed by address; a click shows the site, a double click opens it in the browser.
class CoverSites : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 SizeLimit = 1024 * 1024;

    CoverSites(const ProgramFolder& folder, const QUrl& listAddress, TextReader texts, std::optional<bool> topmost,
               QWidget* mainWindow);

    // The language texts, then the download starts.
    void load();
    // Where a double click sends an http or https address, with what to do when no browser takes
    // it; the desktop's opener unless a test says otherwise.
    using Opener = std::function<void(const QString& address, const std::function<void()>& failed)>;
    void setOpener(Opener open) { m_open = std::move(open); }

    QLabel* Image1;
    PictureButton* miniprog;
    PictureButton* CloseProg;
    QLabel* Label1;
    QLabel* Label3;
    QListWidget* cvrlist;
    QLabel* Label4;
    QLabel* Label2;
    QPlainTextEdit* Text1;
    QLabel* rating;
    QLabel* RatePic;
    QLabel* Label5;
    Download* Inet;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupForm();
    void applyTexts();
    QString siteInfo() const;
    void showStatus(const QString& english);
    void downloaded();
    void downloadFailed(const RuntimeError& error);
    // False when the file is missing or damaged; the error then stands in Label4.
    bool readList(bool reportDamage);
    void showSite(const QString& address);
    void visit(const QString& address);

    QString m_listFile;
    QUrl m_address;
    TextReader m_texts;
    QWidget* m_mainWindow;
    std::optional<CoverSiteList> m_list;
    Opener m_open;
};

} // namespace tessaly
