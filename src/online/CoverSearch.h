#pragma once

#include "base/RuntimeError.h"
#include "online/MusicBrainzService.h"
#include "online/ReleaseFetch.h"
#include "settings/TextReader.h"

#include <QFutureWatcher>
#include <QImage>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class CoverDocument;
class CoverHistory;
class CoverSlots;

// What the Find Cover Online window does, without the window: a search by words or by the disc in
// the drive lists releases, their thumbnails arrive as the list asks for them, and a release
// chosen goes onto the cover once all of it has arrived. One thing runs at a time; a new one or a
// cancel drops what ran, and nothing of it reaches the list or the cover afterwards.
class CoverSearch : public QObject {
    Q_OBJECT
public:
    enum class Stage { Idle, Searching, ReadingDisc, Fetching };

    // `service` asks the database and fetches a choice; `thumbnails` only asks the art archive, so
    // thumbnails never wait behind a choice nor hold one up.
    CoverSearch(MusicBrainzService& service, MusicBrainzService& thumbnails, CoverDocument& document, CoverSlots& loader,
                bool bottomToTop, QObject* parent = nullptr);

    void setTexts(const TextReader& texts) { m_texts = texts; }
    // A release taken becomes one step of this history.
    void setHistory(CoverHistory* history) { m_history = history; }

    void search(const QString& words);
    // `read` gives the disc ID of the disc in the drive, or throws; it runs off this thread.
    void readDisc(std::function<QString()> read);
    // With texts, the release's title and artist become the cover's title and spine texts.
    void choose(int row, bool texts);
    // The list shows these rows: their thumbnails are fetched when not yet asked for.
    void wantThumbnails(int first, int last);
    void cancel();

    Stage stage() const { return m_stage; }
    const std::vector<ReleaseSummary>& results() const { return m_results; }
    // Null until it has arrived, and where the archive has none.
    QImage thumbnail(int row) const;
    // What the window says now: the last outcome, or what is running.
    const QString& message() const { return m_message; }

    // How the list shows a release.
    static QString year(const ReleaseSummary& release);
    static QString formats(const ReleaseSummary& release);

signals:
    void stageChanged(Stage stage);
    void resultsChanged();
    void thumbnailArrived(int row);
    void messageChanged(const QString& message);
    void progress(qint64 received, qint64 total);
    // The release went onto the cover.
    void taken(const ReleaseSummary& release);

private:
    // The disc read off the interface thread: its ID, or why there is none.
    struct DiscRead {
        QString id;
        std::optional<RuntimeError> error;
    };
    enum class Thumb { Unasked, Asked, Arrived, None };
    void start(Stage stage, const char* key, const char* english);
    void finish(const QString& message);
    void fail(const RuntimeError& error);
    // Lists what a search or a disc found, unless other work has started since it was asked.
    MusicBrainzService::Reply<std::vector<ReleaseSummary>> listReply(const QString& asked);
    void listResults(const std::vector<ReleaseSummary>& found, const QString& asked);
    void take(const ChosenRelease& chosen);
    void askThumbnail(int row);
    void thumbnailDone(int row, int round, const QImage& picture);
    QString text(const char* key, const char* english) const;

    MusicBrainzService& m_service;
    MusicBrainzService& m_thumbnailService;
    CoverDocument& m_document;
    CoverSlots& m_loader;
    bool m_bottomToTop;
    ReleaseFetch m_fetch;
    QFutureWatcher<DiscRead> m_disc;
    TextReader m_texts;
    CoverHistory* m_history = nullptr;
    Stage m_stage = Stage::Idle;
    QString m_message;
    std::vector<ReleaseSummary> m_results;
    std::vector<QImage> m_thumbnails;
    std::vector<Thumb> m_thumbStates;
    int m_round = 0;       // of the running work: a later answer of an older round is passed over
    int m_listRound = 0;   // of the list shown, for its thumbnails
    bool m_takeTexts = true;
};

} // namespace tessaly
