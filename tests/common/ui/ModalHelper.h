#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

namespace tessaly::test {

// Runs `answer` on the next modal dialog once it is shown (message boxes, file dialogs), so a
// test can drive the real dialog that the code under test opens with exec().
//
// A message box that no answer waits for fails the running test with its text and is closed, so
// an unexpected error shows as a failure instead of a hang until the time-out.
void answerNextModal(std::function<void(QWidget*)> answer);

// Runs `answer` on the next message box, passing over other modal windows until it shows.
void answerNextMessageBox(std::function<void(QMessageBox*)> answer);

// Answers the next file dialog with a full path, as a user typing it into the name field would.
// Any other modal window in its place fails the test.
void chooseFileInNextDialog(const QString& path);

} // namespace tessaly::test
