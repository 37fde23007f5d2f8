#include "settings/ui/OptionMenus.h"

#include "ui/Controls.h"
#include "ui/ModeContext.h"
#include "ui/onTop.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "ui/RuntimeLabels.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

namespace tessaly {

OptionMenus::OptionMenus(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_settings(context.settings)
    , m_folder(context.folder)
    , m_quality(&control<QActionGroup>(m_window, "PrintQualityGroup"))
{
    for (QAction* a : m_quality->actions())
        connect(a, &QAction::triggered, this, [this, a] { chooseQuality(a); });

    QLabel* counter = &control<QLabel>(m_window, "coversprinted");
    QFrame* spine = &control<QFrame>(m_window, "SpineRep");
    const QHash<QString, std::function<void(bool)>> effects = {
        {QStringLiteral("princount"), [counter](bool on) { counter->setVisible(on); }},
        {QStringLiteral("AlwaysOnTop"), [this](bool on) { onTop::SetTopmost(&m_window, on); }},
        {QStringLiteral("SpineGuide"), [spine](bool on) { spine->setVisible(on); }},
    };
    for (const ToggleEntry& e : OptionSettings::toggleEntries()) {
        QAction* entry = &control<QAction>(m_window, e.objectName);
        m_toggles.append({entry, e.key, effects.value(QLatin1String(e.objectName))});
    }
    for (const Toggle& t : std::as_const(m_toggles))
        connect(t.entry, &QAction::triggered, this, [this, t] { toggle(t); });

    // Another program may have come on top while the window was inactive.
    m_window.installEventFilter(this);
}

void OptionMenus::loadChecks()
{
    const LoadedOptions options = OptionSettings::load(m_settings);
    for (QAction* a : m_quality->actions())
        a->setChecked(a->objectName() == options.qualityEntry);
    const std::pair<const char*, bool> checks[] = {{"AlwaysOnTop", options.alwaysOnTop},
                                                   {"SpineGuide", options.spineGuide},
                                                   {"ShowFileInfo", options.showFileInfo},
                                                   {"BoxAroundCover", options.boxAroundCover},
                                                   {"BlackAndWhitePrint", options.printInBW}};
    for (const auto& [name, checked] : checks)
        control<QAction>(m_window, name).setChecked(checked);
    if (options.spineVisible)
        control<QFrame>(m_window, "SpineRep").setVisible(*options.spineVisible);
}

void OptionMenus::applyAtStart()
{
    applyTopmostSetting();
    if (const auto caption = OptionSettings::qualityCaption(m_settings.read(SettingsKeys::PrintQuality)))
        RuntimeLabels::show(control<QLabel>(m_window, "QualityCap"), *caption, LanguageText(m_folder));
    const CounterState state =
        OptionSettings::counter(m_settings.read(SettingsKeys::ShowPrintCount), m_settings.read(SettingsKeys::PrintedToDate));
    if (state.princountChecked)
        control<QAction>(m_window, "princount").setChecked(*state.princountChecked);
    auto& counter = control<QLabel>(m_window, "coversprinted");
    if (state.visible)
        counter.setVisible(*state.visible);
    RuntimeLabels::show(counter, state.caption, LanguageText(m_folder));
}

void OptionMenus::applyTopmostSetting()
{
    if (const auto topmost = OptionSettings::topmost(m_settings))
        onTop::SetTopmost(&m_window, *topmost);
}

void OptionMenus::chooseQuality(QAction* chosen)
{
    for (const QualityEntry& e : OptionSettings::qualityEntries()) {
        if (chosen->objectName() != QLatin1String(e.objectName))
            continue;
        RuntimeLabels::show(control<QLabel>(m_window, "QualityCap"), QString::fromLatin1(e.qualityCap),
                            LanguageText(m_folder));
        m_settings.write(SettingsKeys::PrintQuality, QString::fromLatin1(e.value));
    }
}

void OptionMenus::toggle(const Toggle& t)
{
    // The action has already flipped its own check; the rule works from the state before the click.
    const bool wasChecked = !t.entry->isChecked();
    const bool on = !wasChecked;
    m_settings.write(t.key, OptionSettings::toggledValue(wasChecked));
    if (t.effect)
        t.effect(on);
    t.entry->setChecked(on);
}

bool OptionMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::ActivationChange && !m_window.isActiveWindow() &&
        m_window.isVisible())
        applyTopmostSetting();
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
