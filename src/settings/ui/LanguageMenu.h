#pragma once

#include "ui/ModeContext.h"

#include <QList>
#include <QObject>

class QAction;

namespace tessaly {

// The main window's language: the five entries under Settings > Language, their check marks, and
// the texts of the language in use on the window's controls.
class LanguageMenu : public QObject {
    Q_OBJECT
public:
    LanguageMenu(ModeContext context, QObject* parent);

    // Checks the entry of the language in use and sets the window's texts from Language.dll; the
    // window keeps its texts when the file has none for that language.
    void ApplyLanguage();

private:
    void apply(const QString& language);
    void choose(QAction* entry);
    void check(const QString& language);

    ModeContext m_context;
    QList<QAction*> m_entries;
    bool m_toldNotKept = false;
};

} // namespace tessaly
