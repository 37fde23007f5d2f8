#pragma once

#include "ui/ModeContext.h"
#include "settings/TextReader.h"
#include "templates/TemplateFolder.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace tessaly {

struct TemplateLoad;

// The templates of Mode > Templates: lists the template files once at start, lays out the slots
// from the one chosen, and saves the current layout as a new template from the File menu.
class TemplateController : public QObject {
    Q_OBJECT
public:
    TemplateController(const ModeContext& context, QObject* parent, TextReader texts = {});

    // Click of element Index of the menu array (0 is the header).
    void LoadTemplate(int Index);
    // File > Save Layout As Template…
    void saveLayoutAsTemplate();
    // Arranges the window for the template the document holds, after the cover was replaced whole.
    void showTemplate();

    static inline const QString SaveCaption = QStringLiteral("Save Layout As Template…");

private:
    void fillMenu();
    QAction* addEntry(const QString& fileName);
    void showLoad(const TemplateLoad& load);
    bool slot2InUse() const;
    // Mode > Normal is ticked while the cover type's own layout holds, else the template laid over it.
    void showChecks();
    QString text(const char* key, const char* english) const;
    void message(const QString& text) const;
    // The caption of element Index of the menu array: the header's text or a template's file name.
    static QString caption(const QAction* entry);

    ModeContext m_context;
    TemplateFolder m_folder;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_entries; // mnutemp: the header, then one entry per template
};

} // namespace tessaly
