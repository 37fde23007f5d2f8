#pragma once

#include <QStringList>

class QTemporaryDir;

namespace tessaly::test {

// Points SANE at a configuration whose dll.conf loads only the `test` backend (the trailing
// colon keeps the system folders searched as well) and whose test.conf holds `testOptions`
// ("number_of_devices 2", "read-delay true", ...). Must run before SANE is first initialised
// in the process; the folder must live as long as the test.
void useSaneTestBackend(const QTemporaryDir& folder, const QStringList& testOptions);

// A configuration in which SANE finds no scanner at all.
void useSaneWithoutDevices(const QTemporaryDir& folder);

} // namespace tessaly::test
