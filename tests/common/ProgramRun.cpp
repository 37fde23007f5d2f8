/*
 * Runs the built program as a child process with DISPLAY and QT_QPA_PLATFORM removed from its
 * environment, and spins a local event loop until the program finishes, fails to start or two
 * minutes pass. The outcome comes back as a ProgramRun. A failed start or a time-out gives -1 with
 * the reason in err. A crash gives -2. Otherwise it gives the exit code and both output streams,
 * decoded from the local 8-bit encoding.
 */
#include "ProgramRun.h"

#include "TestSupport.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace tessaly::test {

ProgramRun runProgram(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    // The test's own event loop runs while it waits, so a server of the test can answer the program.
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    p.start(programBinary(), args);
    // A start that failed at once leaves the process NotRunning; entering the loop then would only
    // wait out the whole time-out.
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    if (p.error() == QProcess::FailedToStart)
        return {-1, {}, QStringLiteral("did not start: ") + p.errorString()};
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, QStringLiteral("did not finish")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace tessaly::test
