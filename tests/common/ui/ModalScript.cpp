/*
 * Answers the modal dialogs met during a blocking action from a 10 ms timer, which fires inside
 * the action's own modal event loops. Each newly active modal gets the next answer, or a reject
 * once the answers run out. Message box texts are gathered in the order seen.
 */
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace tessaly::test {

QStringList runAnsweringModals(const std::function<void()>& action, const QList<std::function<void(QWidget*)>>& answers)
{
    QStringList messages;
    qsizetype next = 0;
    QPointer<QWidget> answered;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // answered holds the last window handled, so one modal is answered once however many ticks
        // see it; QPointer clears it if that window is deleted.
        if (!modal || modal == answered)
            return;
        answered = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            messages << box->text();
        if (next < answers.size())
            answers[next++](modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    timer.start();
    action();
    timer.stop();
    return messages;
}

std::function<void(QWidget*)> pressButton(int standardButton)
{
    return [standardButton](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A box that lacks the asked button is treated like a dialog of another kind and rejected.
        if (QAbstractButton* button = box ? box->button(QMessageBox::StandardButton(standardButton)) : nullptr)
            button->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

std::function<void(QWidget*)> typeAndAccept(const QString& text)
{
    return [text](QWidget* modal) {
        // Only an input dialog takes the text; setTextValue comes before accept so the caller
        // reads the typed value.
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue(text);
            input->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    };
}

} // namespace tessaly::test
