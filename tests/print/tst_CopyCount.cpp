/*
 * Tests CopyCount::fromText, which turns the text of the copies box into a count. Empty text and
 * one to three zeros give CopyCount::Unset. One to three ASCII digits give their value, with
 * leading zeros ignored. Anything else is refused as an empty optional.
 */
#include "print/CopyCount.h"

#include <QtTest>

#include <optional>

using namespace tessaly;

// Lets std::optional<int> serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<int>)

class tst_CopyCount : public QObject {
    Q_OBJECT
private slots:
    // The copies box holds up to three digits; the command line is held to the same.
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("copies");
        // refused is the empty optional. unset is whatever value CopyCount::Unset holds.
        const std::optional<int> unset = CopyCount::Unset, refused;
        QTest::newRow("empty") << "" << unset;
        QTest::newRow("0") << "0" << unset;
        QTest::newRow("00") << "00" << unset;
        QTest::newRow("000") << "000" << unset;
        QTest::newRow("3") << "3" << std::optional(3);
        QTest::newRow("03") << "03" << std::optional(3);
        QTest::newRow("100") << "100" << std::optional(100);
        QTest::newRow("999, the box's most") << "999" << std::optional(999);
        QTest::newRow("four digits") << "1000" << refused;
        QTest::newRow("past 16 bits") << "40000" << refused;
        // Four zeros are refused even though a zero count would be unset: the three-digit limit is
        // applied before the value.
        QTest::newRow("four zeros") << "0000" << refused;
        QTest::newRow("letters") << "abc" << refused;
        QTest::newRow("sign") << "-1" << refused;
        QTest::newRow("plus") << "+2" << refused;
        QTest::newRow("decimal") << "2.0" << refused;
        QTest::newRow("space around") << " 2" << refused;
        // Only ASCII digits are taken, so a digit from another script is refused.
        QTest::newRow("other script's digit") << QString::fromUtf8("\u0663") << refused;
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, copies);
        QCOMPARE(CopyCount::fromText(text), copies);
    }
};

QTEST_GUILESS_MAIN(tst_CopyCount)
#include "tst_CopyCount.moc"
