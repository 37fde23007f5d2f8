#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

namespace tessaly::test {

// Runs an action that may open modal dialogs and answers them in order, one answer per dialog.
// Dialogs beyond the answers given are closed (rejected). The texts of the message boxes seen,
// in order, come back, so a test also notices a message it did not expect.
QStringList runAnsweringModals(const std::function<void()>& action,
                               const QList<std::function<void(QWidget*)>>& answers = {});

// Answers: press a message box's button, or type a text into an input dialog and accept it. A
// dialog of another kind than the answer expects is rejected, so a script never hangs.
std::function<void(QWidget*)> pressButton(int standardButton);
std::function<void(QWidget*)> typeAndAccept(const QString& text);

} // namespace tessaly::test
