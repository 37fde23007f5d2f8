/*
 * Runs every saved fuzz input through the target named by the folder it sits in, one data row per
 * file, in an ordinary test build. A failed oracle aborts the whole test process rather than
 * failing one row.
 */
#include "FuzzTargets.h"

#include <QDirIterator>
#include <QtTest>

#include <functional>

// Every input that once found a fault, run through its target again in the ordinary build.
class tst_FuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void regression_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("input");
        // TESSALY_FUZZ_REGRESSIONS is searched recursively for files only.
        QDirIterator inputs(QStringLiteral(TESSALY_FUZZ_REGRESSIONS), QDir::Files, QDirIterator::Subdirectories);
        while (inputs.hasNext()) {
            const QFileInfo input(inputs.next());
            // The folder that directly holds the file names the target, and the row is named
            // target/file.
            const QString target = input.dir().dirName();
            QTest::newRow(qPrintable(target + QLatin1Char('/') + input.fileName())) << target << input.filePath();
        }
    }
    void regression()
    {
        QFETCH(QString, target);
        QFETCH(QString, input);
        static const QHash<QString, std::function<void(const uint8_t*, size_t)>> targets = {
            {"ini", tessaly::fuzz::ini},
            {"header", tessaly::fuzz::header},
            {"picture", tessaly::fuzz::picture},
            {"templateFile", tessaly::fuzz::templateFile},
            {"siteList", tessaly::fuzz::siteList},
            {"updateDescription", tessaly::fuzz::updateDescription}};
        QVERIFY2(targets.contains(target), qPrintable(target));
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The bytes go to the target exactly as read from the file, the same input a fuzzer would
        // have passed.
        targets[target](reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
};

QTEST_GUILESS_MAIN(tst_FuzzRegressions)
#include "tst_FuzzRegressions.moc"
