/*
 * Tags controls with a text key and their English, then puts every tagged child of a window into
 * the reader's language, falling back to the stored English when the reader has nothing for the
 * key.
 */
#include "ui/WordedControls.h"

#include "settings/WindowTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace tessaly::WordedControls {

namespace {

constexpr const char* KeyProperty = "textKey";
constexpr const char* EnglishProperty = "englishText";

} // namespace

void setKey(QWidget* control, const char* key, const char* english)
{
    control->setProperty(KeyProperty, QLatin1String(key));
    control->setProperty(EnglishProperty, QString::fromUtf8(english));
}

void apply(QWidget* window, const TextReader& texts)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QVariant key = control->property(KeyProperty);
        // Untagged children are left alone, so one call can cover the whole window.
        if (!key.isValid())
            continue;
        const QString worded = WindowTexts::orDefault(texts, key.toString(), control->property(EnglishProperty).toString());
        // Labels and buttons take the text as their caption, line edits as their placeholder;
        // tagged controls of any other kind stay unchanged.
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(worded);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(worded);
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            field->setPlaceholderText(worded);
    }
}

} // namespace tessaly::WordedControls
