#pragma once

#include <QString>

namespace tessaly::MHyperJump {

// Opens a web address in the system's browser. Only http and https addresses are handed
// on, so no other scheme can start a program. False when nothing could be opened.
bool Jump(const QString& address);

// The two lines shown when the product's web site cannot be opened.
QString websiteFailureText();

// Opens the product's web site.
bool visitWebsite();

} // namespace tessaly::MHyperJump
