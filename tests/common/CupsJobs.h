#pragma once

#include <QStringList>

namespace tessaly::test {

// The PDF files cups-pdf has written so far.
QStringList cupsPdfFiles();
// Waits up to a minute for cups-pdf to finish a file whose name starts with the job's title (spaces as
// underscores) and that was not among `before`; empty when none came.
QString nextCupsPdf(const QStringList& before, const QString& title);

} // namespace tessaly::test
