#pragma once

#include <QString>

#include <functional>

class QObject;

namespace tessaly::MHyperJump {

// The two lines shown when the product's web site cannot be opened.
QString websiteFailureText();

// Opens a web address with the desktop's opener. Only http and https addresses are handed on, so
// no other scheme can start a program: false, and nothing started, for any other. The opener
// reports a missing browser only through its exit status, so failed runs (on the event loop, once
// the opener has finished or could not start) unless the address was handed on; nothing runs
// after context is gone.
bool open(QObject* context, const QString& address, const std::function<void()>& failed,
          const QString& opener = QStringLiteral("xdg-open"));

// The same for the product's web site.
void visitWebsite(QObject* context, const std::function<void()>& failed,
                  const QString& opener = QStringLiteral("xdg-open"));

} // namespace tessaly::MHyperJump
