#pragma once

#include <functional>

class QWidget;

namespace tessaly::test {

// Runs `answer` on the next modal dialog once it is shown (message boxes, file dialogs), so a
// test can drive the real dialog that the code under test opens with exec().
void answerNextModal(std::function<void(QWidget*)> answer);

} // namespace tessaly::test
