#include "ModalHelper.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace tessaly::test {

// Polls every 20 ms, on a timer owned by the application, until a modal widget is active. It then
// stops and deletes the timer and passes the widget to the answer once.
void answerNextModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

} // namespace tessaly::test
