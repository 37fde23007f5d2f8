#pragma once

#include "base/RuntimeError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

// Checks that a downloaded installer carries the publisher's Ed25519 signature over all its bytes.
class InstallerSignature {
public:
    // A 32-byte Ed25519 public key.
    explicit InstallerSignature(QByteArray publicKey);

    // The publisher's key that the program trusts.
    static QByteArray builtInKey();

    // Nothing when the file's bytes carry a valid signature by the key; the reason otherwise.
    std::optional<RuntimeError> verify(const QString& file, const QString& base64Signature) const;

private:
    QByteArray m_key;
};

} // namespace tessaly
