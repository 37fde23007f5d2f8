/*
 * Checks a file against a detached Ed25519 signature given in base64, using libsodium and the
 * public key passed to the constructor, such as builtInKey(). verify() returns no value only when
 * the signature matches the file's bytes. A malformed signature, a key of the wrong length or a
 * failed library start give BadSignature, and a file that cannot be opened or mapped gives its own
 * error.
 */
#include "online/InstallerSignature.h"

#include <QFile>

#include <sodium.h>

namespace tessaly {

InstallerSignature::InstallerSignature(QByteArray publicKey)
    : m_key(std::move(publicKey))
{
}

QByteArray InstallerSignature::builtInKey()
{
    static const unsigned char Key[crypto_sign_PUBLICKEYBYTES] = {
        0x07, 0xfe, 0x0e, 0x19, 0x01, 0xca, 0x3f, 0x6e, 0xba, 0x07, 0x25, 0x51, 0x80, 0x3a, 0xbc, 0x2a,
        0xbd, 0xb9, 0xfe, 0xb4, 0xa0, 0x7c, 0x73, 0xac, 0x77, 0x6c, 0xd4, 0xf0, 0x8e, 0x3c, 0x28, 0x59,
    };
    return QByteArray(reinterpret_cast<const char*>(Key), sizeof Key);
}

std::optional<RuntimeError> InstallerSignature::verify(const QString& file, const QString& base64Signature) const
{
    const RuntimeError refused = RuntimeError::of(Err::BadSignature);
    // Decoding stops at the first invalid character, so a signature with stray characters is
    // refused and not partly decoded.
    const auto decoded = QByteArray::fromBase64Encoding(base64Signature.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // libsodium reads the key and the signature at fixed lengths, so both sizes are checked before
    // their pointers are passed.
    if (sodium_init() < 0 || m_key.size() != crypto_sign_PUBLICKEYBYTES || !decoded ||
        decoded.decoded.size() != crypto_sign_BYTES)
        return refused;
    QFile installer(file);
    if (!installer.open(QIODevice::ReadOnly))
        return RuntimeError::of(Err::FileNotFound);
    // Mapped, not read: an installer may be far larger than a list.
    const qint64 size = installer.size();
    // An empty file is not mapped; it is checked through the pointer to Empty, with a length of 0.
    const uchar* bytes = size > 0 ? installer.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return RuntimeError::of(Err::PathFileAccess);
    static const unsigned char Empty = 0;
    const int result = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                                                   bytes ? bytes : &Empty, static_cast<unsigned long long>(size),
                                                   reinterpret_cast<const unsigned char*>(m_key.constData()));
    if (result != 0)
        return refused;
    return std::nullopt;
}

} // namespace tessaly
