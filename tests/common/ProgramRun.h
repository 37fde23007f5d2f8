#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::test {

struct ProgramRun {
    int exitCode; // -1 when it did not finish, -2 when it crashed
    QString out;
    QString err;
};

// Runs the built program with arguments, as a batch user would, without any display. The test's
// event loop runs meanwhile, so a server in the test answers the program.
ProgramRun runProgram(const QStringList& args);

} // namespace tessaly::test
