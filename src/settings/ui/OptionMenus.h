#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMainWindow;

namespace tessaly {

class ProgramFolder;
class SettingsFile;
struct ModeContext;
struct ModeForm;
struct QualityEntry;

// The Settings menu of the main window: the exclusive print qualities, the six toggles with their
// side effects, and what the settings show at start-up (checks, topmost state,
// quality label, print counter).
class OptionMenus : public QObject {
    Q_OBJECT
public:
    OptionMenus(const ModeContext& context, QObject* parent);

    // Menu checks and the spine guide from Settings.ini, writing the default of every missing key.
    void loadChecks();
    // Topmost state, quality label and print counter, in the order of the load procedure.
    void applyAtStart();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Toggle {
        QAction* entry;
        QString key;
        std::function<void(bool on)> effect;
    };

    void applyTopmostSetting();
    void chooseQuality(const QualityEntry& chosen);
    void toggle(const Toggle& t);

    QMainWindow& m_window;
    const ModeForm& m_form;
    SettingsFile& m_settings;
    const ProgramFolder& m_folder;
    QList<Toggle> m_toggles;
};

} // namespace tessaly
