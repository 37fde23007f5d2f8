#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

namespace tessaly::test {

// The PDF files cups-pdf has written so far, with the time each was last written.
using CupsPdfFiles = QMap<QString, QDateTime>;
CupsPdfFiles cupsPdfFiles();
// Waits up to a minute for cups-pdf to finish a file whose name starts with the job's title (spaces as
// underscores) and that was not among `before`, or was written since; empty when none came. A
// private CUPS server counts its jobs from 1 again, so cups-pdf reuses the names of earlier runs.
QString nextCupsPdf(const CupsPdfFiles& before, const QString& title);

} // namespace tessaly::test
