#pragma once

#include <QString>
#include <QStringList>

namespace tessaly::ProgramParts {

// Folders that may hold the program's own parts (plug-ins, helper programs), first found
// first used: beside the program, the library folder of the prefix it runs from, the
// installed library folder, the build tree.
QStringList folders();

// The first executable file of that name in those folders; empty when there is none.
QString findProgram(const QString& name);

} // namespace tessaly::ProgramParts
