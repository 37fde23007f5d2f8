#pragma once

#include "online/ui/FindCover.h"
#include "ui/ModeContext.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace tessaly {

class CoverSlots;
class MusicBrainzService;

// Mode, "Find Cover Online…": the window of the music-database search beside the main window.
class FindCoverController : public QObject {
    Q_OBJECT
public:
    FindCoverController(const ModeContext& context, QObject* parent);
    ~FindCoverController() override;

    void open();
    FindCover* window() const { return m_window; }

private:
    void readDisc();

    ModeContext m_context;
    // Made at the first opening, from the settings as they are then.
    std::unique_ptr<MusicBrainzService> m_service;
    std::unique_ptr<MusicBrainzService> m_thumbnails;
    std::unique_ptr<CoverSlots> m_loader;
    std::unique_ptr<CoverSearch> m_search;
    QPointer<FindCover> m_window;
};

} // namespace tessaly
