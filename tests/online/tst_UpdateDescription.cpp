/*
 * Checks UpdateDescription, which reads an INI-style update text, takes the version, description,
 * download location and signature from its APP section, and offers the description only when that
 * version is newer than the running one. Versions compare as runs of ASCII digits of any length,
 * and any other text is never newer. A text with no usable APP section is reported as
 * Err::DamagedList.
 */
#include "online/UpdateDescription.h"

#include <QtTest>

using namespace tessaly;

class tst_UpdateDescription : public QObject {
    Q_OBJECT

private slots:
    // Expects the running build's dotted version with the dots removed, so this expectation has to
    // follow the build's version.
    void runningVersionRunsTheNumbersTogether()
    {
        // The build is 2.2.0.
        QCOMPARE(UpdateDescription::runningVersion(), QStringLiteral("220"));
    }

    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("newer");
        // Only plain ASCII digit strings compare. Leading zeros are ignored, and length past 64
        // bits still counts. A sign, a dot, a letter or a non-ASCII digit makes the text never
        // newer.
        QTest::newRow("equal") << "220" << "220" << false;
        QTest::newRow("300") << "300" << "220" << true;
        QTest::newRow("1000: more digits") << "1000" << "220" << true;
        QTest::newRow("99: fewer digits") << "99" << "220" << false;
        QTest::newRow("older") << "219" << "220" << false;
        QTest::newRow("leading zeros") << "0300" << "220" << true;
        QTest::newRow("zeros only equal") << "000220" << "220" << false;
        QTest::newRow("beyond 64 bits") << "123456789012345678901234567890" << "220" << true;
        QTest::newRow("empty") << "" << "220" << false;
        QTest::newRow("dotted") << "3.0.0" << "220" << false;
        QTest::newRow("sign") << "+300" << "220" << false;
        QTest::newRow("negative") << "-300" << "220" << false;
        QTest::newRow("letters") << "abc" << "220" << false;
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0663\u0660\u0660") << "220" << false;
    }
    void versionsCompareAsNumbers()
    {
        QFETCH(QString, latest);
        QFETCH(QString, running);
        QFETCH(bool, newer);
        QCOMPARE(UpdateDescription::isNewer(latest, running), newer);
    }

    void readsTheApplicationSection()
    {
        // The higher version in the [Other] section must be ignored. Inside APP the lower-case key
        // still counts, CRLF line ends are accepted, and the spaces around the location are
        // trimmed.
        const QByteArray bytes = "[Other]\nLatestAppVer=999\n"
                                 "[APP]\r\nlatestappver=300\r\nLatestAppDis=Tessaly 3.0.0 (12 MB)\r\n"
                                 "LatestAppLoc=   http://127.0.0.1:8/TSY/Install.exe   \r\nLatestAppSig=c2ln\r\n";
        const auto result = UpdateDescription::read(bytes);
        QVERIFY(std::holds_alternative<UpdateDescription>(result));
        const auto& d = std::get<UpdateDescription>(result);
        QCOMPARE(d.version, QStringLiteral("300"));
        QCOMPARE(d.description, QStringLiteral("Tessaly 3.0.0 (12 MB)"));
        QCOMPARE(d.location, QStringLiteral("http://127.0.0.1:8/TSY/Install.exe"));
        QCOMPARE(d.signature, QStringLiteral("c2ln"));
        // 300 against a running 220 is newer, so the description is offered; against 300 itself it
        // is not.
        QCOMPARE(d.offer(QStringLiteral("220")), std::optional<QString>(QStringLiteral("Tessaly 3.0.0 (12 MB)")));
        QCOMPARE(d.offer(QStringLiteral("300")), std::nullopt);
    }

    void missingVersionOffersNothing()
    {
        // A section with no version still parses, but an empty version is never newer, so nothing
        // is offered.
        const auto result = UpdateDescription::read("[APP]\nLatestAppDis=Something\n");
        QVERIFY(std::holds_alternative<UpdateDescription>(result));
        QCOMPARE(std::get<UpdateDescription>(result).offer(QStringLiteral("220")), std::nullopt);
    }

    void damagedDescriptions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // check returns an error for each of these. A section named APPS does not count as APP,
        // and the binary row's explicit length of 9 keeps its embedded zero byte.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no APP section") << QByteArray("[APPS]\nLatestAppVer=300\n");
        QTest::newRow("html") << QByteArray("<html>404</html>");
        QTest::newRow("binary") << QByteArray("\x00\xff[\x01]\n\x80=", 9);
    }
    void damagedDescriptions()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(UpdateDescription::check(bytes)->number, Err::DamagedList);
    }
};

QTEST_GUILESS_MAIN(tst_UpdateDescription)
#include "tst_UpdateDescription.moc"
