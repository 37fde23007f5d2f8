/*
 * Shows English texts made at run time on labels in the current language, keeping the English on
 * each label so showAgain can translate them anew.
 */
#include "ui/RuntimeLabels.h"

#include <QLabel>
#include <QVariant>

namespace tessaly::RuntimeLabels {

namespace {
const char* const English = "englishText";
}

void show(QLabel& label, const QString& english, const TextReader& text)
{
    // showAgain finds its labels by this property; a label filled by setText alone is skipped and
    // keeps its text on a switch.
    label.setProperty(English, english);
    label.setText(RuntimeTexts::translate(english, text));
}

void showAgain(QWidget& window, const TextReader& text)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QVariant english = label->property(English);
        if (english.isValid())
            label->setText(RuntimeTexts::translate(english.toString(), text));
    }
}

} // namespace tessaly::RuntimeLabels
