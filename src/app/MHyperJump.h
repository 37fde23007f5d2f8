#pragma once

#include <QString>

#include <functional>

class QObject;

namespace tessaly::MHyperJump {

// Opens a web address in the system's browser. Only http and https addresses are handed
// on, so no other scheme can start a program. False when nothing could be opened.
bool Jump(const QString& address);

// The two lines shown when the product's web site cannot be opened.
QString websiteFailureText();

// Opens the product's web site with the desktop's opener. The opener reports a missing browser
// only through its exit status, so failed runs (on the event loop, once the opener has
// finished or could not start) unless the site was handed on; nothing runs after context is gone.
void visitWebsite(QObject* context, const std::function<void()>& failed,
                  const QString& opener = QStringLiteral("xdg-open"));

} // namespace tessaly::MHyperJump
