#pragma once

#include "app/ui/ModeContext.h"

#include <QObject>
#include <QSet>
#include <QString>

class QMessageBox;

namespace tessaly {

// Puts each status text that asks the user to act into a message box of its own, in full and in
// the language in use, once per run: the status line may cut it, and it stays there anyway.
class ActionNotice : public QObject {
    Q_OBJECT
public:
    ActionNotice(const ModeContext& context, QObject* parent);

private:
    void show(const QString& text);

    ModeContext m_context;
    QSet<QString> m_shown;
};

} // namespace tessaly
