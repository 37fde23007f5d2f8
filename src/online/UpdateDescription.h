#pragma once

#include "base/RuntimeError.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace tessaly {

// The update description Update.bin, section "APP": the latest release's version, its description
// (the list entry), the installer's address and the installer's signature. Pure functions of bytes.
struct UpdateDescription {
    QString version;     // LatestAppVer
    QString description; // LatestAppDis
    QString location;    // LatestAppLoc, blanks at either end dropped
    QString signature;   // LatestAppSig: base64 Ed25519 signature of the installer's bytes

    // A file without section "APP" is damaged; missing keys read as empty.
    static std::variant<UpdateDescription, RuntimeError> read(const QByteArray& bytes);
    static std::optional<RuntimeError> check(const QByteArray& bytes);

    // The running version as the description writes it: major, minor and revision run together.
    static QString runningVersion();
    // Both versions are whole numbers of any length; a value that is not one is never newer.
    static bool isNewer(const QString& latest, const QString& running);
    // The entry to offer against the running version, if any.
    std::optional<QString> offer(const QString& running) const;
};

} // namespace tessaly
