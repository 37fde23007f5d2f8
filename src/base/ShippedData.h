#pragma once

#include <QString>

namespace tessaly {

class ProgramFolder;

// Files that ship with the program (language file, sample templates): installed beside the binary
// in share/tessaly, and read from the source tree's data/ when the program runs from its build folder.
namespace ShippedData {

// The folder that holds the shipped files; $TESSALY_DATA_DIR overrides it.
QString folder();
// Path of a shipped file or folder ("Language.dll", "Templates").
QString path(const QString& name);
// Copies a shipped file into the program folder when it is missing there; false when it could
// not be copied (a missing shipped file is no error: there is nothing to copy).
bool copyIfMissing(const ProgramFolder& programFolder, const QString& name);

} // namespace ShippedData

} // namespace tessaly
