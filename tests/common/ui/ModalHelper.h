#pragma once

#include <functional>

class QString;
class QWidget;

namespace tessaly::test {

// Runs `answer` on the next modal dialog once it is shown (message boxes, file dialogs), so a
// test can drive the real dialog that the code under test opens with exec().
void answerNextModal(std::function<void(QWidget*)> answer);

// Answers the next file dialog with a full path, as a user typing it into the name field would.
void chooseFileInNextDialog(const QString& path);

} // namespace tessaly::test
