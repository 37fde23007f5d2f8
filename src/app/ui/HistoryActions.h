#pragma once

#include <QObject>

namespace tessaly {

struct ModeContext;

// Edit > Undo and Redo over the cover's history, enabled while there is a step to take.
class HistoryActions : public QObject {
    Q_OBJECT
public:
    HistoryActions(const ModeContext& context, QObject* parent);
};

} // namespace tessaly
