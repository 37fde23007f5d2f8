#pragma once

#include <QObject>

namespace tessaly {

struct ModeContext;

// The Info menu's web site and About entries.
class InfoMenu : public QObject {
    Q_OBJECT
public:
    InfoMenu(const ModeContext& context, QObject* parent);
};

} // namespace tessaly
