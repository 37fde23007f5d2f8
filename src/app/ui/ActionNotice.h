#pragma once

#include "ui/ModeContext.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tessaly {

// Puts each status text that asks the user to act into a message box of its own, in full and in
// the language in use, once per run: the status line may cut it, and it stays there anyway.
class ActionNotice : public QObject {
    Q_OBJECT
public:
    ActionNotice(const ModeContext& context, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(const QString& text);
    void open(const QString& text);

    ModeContext m_context;
    QSet<QString> m_taken;
    QStringList m_waiting;
};

} // namespace tessaly
