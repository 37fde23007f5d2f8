/*
 * Checks InstallerSignature::verify with libsodium key pairs made fresh in each test. A file
 * placed in a temporary folder passes only when its bytes are exactly the bytes signed with the
 * key the verifier was built with. verify returns an optional error that is empty on success; its
 * number is BadSignature for a mismatched or malformed signature and FileNotFound for a missing
 * path. libsodium is initialised once before any key is made.
 */
#include "FileBytes.h"
#include "SigningKey.h"
#include "online/InstallerSignature.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using namespace tessaly;
using KeyPair = tessaly::test::SigningKey;

namespace {

// Writes the bytes as Install.exe in the folder and returns the path; a failed write ends the
// whole run through qFatal.
QString place(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("Install.exe"));
    if (!tessaly::test::writeBytes(path, bytes))
        qFatal("cannot write the installer");
    return path;
}

} // namespace

class tst_InstallerSignature : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    // The built-in key must be exactly libsodium's public key length.
    void builtInKeyIsAKey() { QCOMPARE(InstallerSignature::builtInKey().size(), qsizetype(crypto_sign_PUBLICKEYBYTES)); }

    void onlyTheSignedBytesPass_data()
    {
        QTest::addColumn<QByteArray>("signedBytes");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::addColumn<bool>("otherKey");
        QTest::addColumn<bool>("valid");
        const QByteArray script = "#!/bin/sh\necho installed > \"$HOME/marker\"\n";
        // 3 MiB where byte i is i * 7 cut to a char, so byte 37 is 259, which wraps to 3.
        QByteArray big(3 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7);
        QByteArray tampered = script;
        // Flips the lowest bit of one byte, the smallest change that still has to fail.
        tampered[12] = tampered[12] ^ 1;
        QTest::newRow("signed script") << script << script << false << true;
        QTest::newRow("signed large file") << big << big << false << true;
        QTest::newRow("signed empty file") << QByteArray() << QByteArray() << false << true;
        QTest::newRow("one byte changed") << script << tampered << false << false;
        QTest::newRow("cut short") << script << script.left(script.size() - 1) << false << false;
        QTest::newRow("byte appended") << script << script + '\n' << false << false;
        QTest::newRow("another key") << script << script << true << false;
    }
    void onlyTheSignedBytesPass()
    {
        QFETCH(QByteArray, signedBytes);
        QFETCH(QByteArray, fileBytes);
        QFETCH(bool, otherKey);
        QFETCH(bool, valid);
        const KeyPair trusted;
        const KeyPair other;
        QTemporaryDir dir;
        const QString file = place(dir, fileBytes);
        // sign returns bytes that are handed to verify as Latin-1 text.
        const QString signature = QString::fromLatin1((otherKey ? other : trusted).sign(signedBytes));
        const auto result = InstallerSignature(trusted.publicKey).verify(file, signature);
        // An empty result means the file passed, so has_value must be the opposite of valid.
        QCOMPARE(!result.has_value(), valid);
        if (result)
            QCOMPARE(result->number, Err::BadSignature);
    }

    void malformedSignaturesFail_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::newRow("missing") << QString();
        QTest::newRow("not base64") << QStringLiteral("!!!not base64!!!");
        // 63 and 65 bytes sit one either side of the 64 bytes a libsodium signature takes.
        QTest::newRow("too short") << QString::fromLatin1(QByteArray(63, 'a').toBase64());
        QTest::newRow("too long") << QString::fromLatin1(QByteArray(65, 'a').toBase64());
        // Right length, but no key signs to all zero bytes, so verification must fail.
        QTest::newRow("zeros") << QString::fromLatin1(QByteArray(64, '\0').toBase64());
    }
    void malformedSignaturesFail()
    {
        QFETCH(QString, signature);
        const KeyPair trusted;
        QTemporaryDir dir;
        const auto result = InstallerSignature(trusted.publicKey).verify(place(dir, "#!/bin/sh\n"), signature);
        QVERIFY(result);
        QCOMPARE(result->number, Err::BadSignature);
    }

    void badKeyOrMissingFileFail()
    {
        const KeyPair trusted;
        QTemporaryDir dir;
        const QString file = place(dir, "data");
        // Cut to 31 bytes, one short of a libsodium public key, the key fails even a correct
        // signature.
        QVERIFY(InstallerSignature(trusted.publicKey.left(31)).verify(file, QString::fromLatin1(trusted.sign("data"))));
        // A missing file reports FileNotFound, not BadSignature.
        QCOMPARE(InstallerSignature(trusted.publicKey).verify(dir.filePath(QStringLiteral("none")), QString::fromLatin1(trusted.sign("data")))->number,
                 Err::FileNotFound);
    }
};

QTEST_GUILESS_MAIN(tst_InstallerSignature)
#include "tst_InstallerSignature.moc"
