/*
 * Lets tests answer the modal windows that exec() opens, through polling timers owned by the
 * application. A watcher started with the application looks every 50 ms for an active message box
 * and fails the test on it unless an answer is pending. Each answerNext call raises that shared
 * pending count and starts its own 20 ms timer. The timer waits for a matching modal, then stops,
 * lowers the count and runs the answer.
 */
#include "ModalHelper.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace tessaly::test {

namespace {

// The count of answerNext timers still waiting; while it is above zero, the watcher lets every
// message box be.
int pendingAnswers = 0;

void failUnexpected(QWidget* modal)
{
    QString text = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        text = QStringLiteral("message box \"%1\": %2 %3").arg(box->windowTitle(), box->text(), box->informativeText());
    else
        text = QStringLiteral("modal window %1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), text);
    // qFail only records the failure; the window is still closed, so the blocking exec() returns
    // and the test can end.
    QTest::qFail(qPrintable(QStringLiteral("Unexpected ") + text), __FILE__, __LINE__);
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Watches for message boxes that nothing answers, from the moment the application exists.
void watchUnexpectedMessageBoxes()
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (pendingAnswers > 0)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            failUnexpected(box);
    });
    timer->start();
}

} // namespace

// Registers the watcher to run when the QCoreApplication is constructed, so it covers every test
// in the binary without any setup.
Q_COREAPP_STARTUP_FUNCTION(watchUnexpectedMessageBoxes)

namespace {

// Waits for the first modal window that `wanted` takes and answers it; until then no message box
// counts as unexpected.
void answerNext(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> answer)
{
    ++pendingAnswers;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, wanted, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && wanted(modal)) {
            // Stopped and counted down before answering, because the answer may close this modal
            // or open another, and this timer must not take a second one.
            timer->stop();
            timer->deleteLater();
            --pendingAnswers;
            answer(modal);
        }
    });
    timer->start();
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer)
{
    answerNext([](QWidget*) { return true; }, std::move(answer));
}

void answerNextMessageBox(std::function<void(QMessageBox*)> answer)
{
    // wanted has already checked the type, so the static_cast holds.
    answerNext([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
               [answer](QWidget* modal) { answer(static_cast<QMessageBox*>(modal)); });
}

void chooseFileInNextDialog(const QString& path)
{
    answerNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            failUnexpected(modal);
            return;
        }
        // The dialog's file list fills asynchronously; the typed name is what accept() reads.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace tessaly::test
