#include "settings/ui/ControlTextApplier.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace tessaly::ControlTextApplier {

namespace {

// The language file's texts are literal: an "&" in them is no shortcut marker.
QString literal(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Menu bar titles open with Alt and their first letter, in every language.
QString withMnemonic(QString title)
{
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i).isLetterOrNumber()) {
            title.insert(i, QLatin1Char('&'));
            break;
        }
    }
    return title;
}

bool isOnMenuBar(QMenu* menu)
{
    const QList<QObject*> holders = menu->menuAction()->associatedObjects();
    return std::any_of(holders.begin(), holders.end(), [](QObject* o) { return qobject_cast<QMenuBar*>(o); });
}

// The text a control shows, without shortcut markers: what setCaption() takes.
QString shownCaption(QObject* control)
{
    QString marked;
    if (auto* menu = qobject_cast<QMenu*>(control))
        marked = menu->title();
    else if (auto* action = qobject_cast<QAction*>(control))
        marked = action->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        marked = button->text();
    QString shown;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked.at(i) == QLatin1Char('&') && ++i == marked.size())
            break;
        shown.append(marked.at(i));
    }
    return shown;
}

// The caption as the form made it, kept on the control before a language first changes it.
QString designCaption(QObject* control)
{
    const char* const property = "designCaption";
    if (!control->property(property).isValid())
        control->setProperty(property, shownCaption(control));
    return control->property(property).toString();
}

void setCaption(QObject* control, const QString& text)
{
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->setTitle(isOnMenuBar(menu) ? withMnemonic(literal(text)) : literal(text));
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setText(literal(text));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(literal(text));
    else if (control->metaObject()->indexOfProperty("text") >= 0) // a picture box's hint
        control->setProperty("text", text);
}

// Other windows opened from the root (dialogs with a "Label1" of their own) keep their texts; the
// root's menus are windows too, but belong to it.
bool belongsTo(const QObject* control, const QObject& root)
{
    for (const QObject* o = control->parent(); o && o != &root; o = o->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(o);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            return false;
    }
    return true;
}

QObject* find(QObject& root, const QString& name)
{
    for (QObject* control : root.findChildren<QObject*>(name)) {
        if (belongsTo(control, root))
            return control;
    }
    return nullptr;
}

} // namespace

void apply(QObject& root, const QList<ControlText>& texts)
{
    for (const ControlText& t : texts) {
        QObject* control = find(root, t.objectName);
        if (!control)
            continue;
        if (t.kind == ControlText::ToolTip) {
            if (auto* widget = qobject_cast<QWidget*>(control))
                widget->setToolTip(t.text);
        } else if (t.designWhenEmpty) {
            const QString design = designCaption(control);
            setCaption(control, t.text.isEmpty() ? design : t.text);
        } else {
            setCaption(control, t.text);
        }
    }
}

} // namespace tessaly::ControlTextApplier
