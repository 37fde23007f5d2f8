/*
 * Connects the Settings menu's print-quality and toggle entries to handlers that write their keys
 * through SettingsFile and apply any side effect at once, and restores menu checks, labels and
 * window state from the stored settings. Quality and toggle entries are paired by index with
 * OptionSettings' tables, so the form's action lists must follow the same order and be at least as
 * long. loadChecks sets the check marks and spine visibility; applyAtStart applies the topmost
 * state, the quality caption and the print counter. The event filter reapplies the topmost setting
 * each time the visible window loses activation.
 */
#include "settings/ui/OptionMenus.h"

#include "ui/ModeForm.h"
#include "ui/ModeContext.h"
#include "ui/onTop.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "ui/RuntimeLabels.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>

namespace tessaly {

OptionMenus::OptionMenus(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_form(context.form)
    , m_settings(context.settings)
    , m_folder(context.folder)
{
    const QList<QualityEntry>& qualities = OptionSettings::qualityEntries();
    // The entry is captured by value, so each handler keeps its own copy of the table row.
    for (qsizetype i = 0; i < qualities.size(); ++i)
        connect(m_form.qualityEntries.at(i), &QAction::triggered, this, [this, e = qualities.at(i)] { chooseQuality(e); });

    QLabel* counter = m_form.coversprinted;
    QFrame* spine = m_form.SpineRep;
    // Actions with no effect here get an empty function from value(), which toggle() tests before
    // calling.
    const QHash<const QAction*, std::function<void(bool)>> effects = {
        {m_form.princount, [counter](bool on) { counter->setVisible(on); }},
        {m_form.AlwaysOnTop, [this](bool on) { onTop::SetTopmost(&m_window, on); }},
        {m_form.SpineGuide, [spine](bool on) { spine->setVisible(on); }},
    };
    const QList<ToggleEntry>& toggles = OptionSettings::toggleEntries();
    for (qsizetype i = 0; i < toggles.size(); ++i) {
        QAction* entry = m_form.toggleEntries.at(i);
        // Each Toggle joins a form action with its settings key and its effect, taken from the
        // table at the same index.
        m_toggles.append({entry, toggles.at(i).key, effects.value(entry)});
    }
    // The lambda holds a copy of the Toggle, and std::as_const keeps the range-for from detaching
    // the shared list.
    for (const Toggle& t : std::as_const(m_toggles))
        connect(t.entry, &QAction::triggered, this, [this, t] { toggle(t); });

    // Another program may have come on top while the window was inactive.
    m_window.installEventFilter(this);
}

void OptionMenus::loadChecks()
{
    const LoadedOptions options = OptionSettings::load(m_settings);
    const QList<QualityEntry>& qualities = OptionSettings::qualityEntries();
    for (qsizetype i = 0; i < qualities.size(); ++i)
        m_form.qualityEntries.at(i)->setChecked(QLatin1String(qualities.at(i).objectName) == options.qualityEntry);
    // The print counter's entry is absent here; applyAtStart sets its check from the counter
    // state.
    const std::pair<QAction*, bool> checks[] = {{m_form.AlwaysOnTop, options.alwaysOnTop},
                                                {m_form.SpineGuide, options.spineGuide},
                                                {m_form.ShowFileInfo, options.showFileInfo},
                                                {m_form.BoxAroundCover, options.boxAroundCover},
                                                {m_form.BlackAndWhitePrint, options.printInBW}};
    for (const auto& [entry, checked] : checks)
        entry->setChecked(checked);
    // With no stored value, the spine guide keeps the visibility it has.
    if (options.spineVisible)
        m_form.SpineRep->setVisible(*options.spineVisible);
}

void OptionMenus::applyAtStart()
{
    applyTopmostSetting();
    // No caption for the stored quality leaves the label unchanged.
    if (const auto caption = OptionSettings::qualityCaption(m_settings.read(SettingsKeys::PrintQuality)))
        RuntimeLabels::show(*m_form.QualityCap, *caption, LanguageText(m_folder));
    const CounterState state =
        OptionSettings::counter(m_settings.read(SettingsKeys::ShowPrintCount), m_settings.read(SettingsKeys::PrintedToDate));
    // Each optional part of the counter state changes its control only when present; the caption
    // is always shown.
    if (state.princountChecked)
        m_form.princount->setChecked(*state.princountChecked);
    QLabel& counter = *m_form.coversprinted;
    if (state.visible)
        counter.setVisible(*state.visible);
    RuntimeLabels::show(counter, state.caption, LanguageText(m_folder));
}

void OptionMenus::applyTopmostSetting()
{
    if (const auto topmost = OptionSettings::topmost(m_settings))
        onTop::SetTopmost(&m_window, *topmost);
}

void OptionMenus::chooseQuality(const QualityEntry& chosen)
{
    // The label changes before the key is written, and the result of the write is not checked.
    RuntimeLabels::show(*m_form.QualityCap, QString::fromLatin1(chosen.qualityCap), LanguageText(m_folder));
    m_settings.write(SettingsKeys::PrintQuality, QString::fromLatin1(chosen.value));
}

void OptionMenus::toggle(const Toggle& t)
{
    // The action has already flipped its own check; the rule works from the state before the click.
    const bool wasChecked = !t.entry->isChecked();
    const bool on = !wasChecked;
    m_settings.write(t.key, OptionSettings::toggledValue(wasChecked));
    if (t.effect)
        t.effect(on);
    // Sets the mark to on, the state the click produced.
    t.entry->setChecked(on);
}

bool OptionMenus::eventFilter(QObject* watched, QEvent* event)
{
    // Only the main window's activation changes count, and only when it has become inactive while
    // still visible.
    if (watched == &m_window && event->type() == QEvent::ActivationChange && !m_window.isActiveWindow() &&
        m_window.isVisible())
        applyTopmostSetting();
    // The event is never consumed; it goes on to the window as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
