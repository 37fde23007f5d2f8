/*
 * Tests that CoverLayout::number and CoverLayout::wholeNumber read layout fields only as plain
 * point-decimal text, whatever the default locale. Anything else throws a RuntimeError whose
 * number and description are "Type mismatch", or "Overflow" when a whole number leaves its range.
 * The whole run uses a German default locale, set before the first test and reset to C after the
 * last.
 */
#include "base/RuntimeError.h"
#include "catalogue/CoverLayout.h"

#include <QtTest>

using namespace tessaly;

class tst_CoverLayout : public QObject {
    Q_OBJECT
private slots:
    // A comma-decimal locale must not change how layout fields read.
    void initTestCase()
    {
        // The check below proves the locale really reads commas as decimals, so the rejected comma
        // rows mean number ignores the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QLocale().toDouble(QStringLiteral("12,5")), 12.5);
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // An error of 0 means the text must read as expected. Any other value means it must throw that
    // error. Units, comma decimals, group separators, inf, nan and 1e400, which is beyond double
    // range, are all refused.
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("point decimal") << "12.5" << 12.5 << 0;
        QTest::newRow("whole") << "12" << 12.0 << 0;
        QTest::newRow("trailing zero") << "12.0" << 12.0 << 0;
        QTest::newRow("small") << "0.4" << 0.4 << 0;
        QTest::newRow("negative") << "-1.5" << -1.5 << 0;
        QTest::newRow("no leading digit") << ".5" << 0.5 << 0;
        QTest::newRow("spaces around") << "  4.1 " << 4.1 << 0;
        QTest::newRow("empty") << "" << 0.0 << Err::TypeMismatch;
        QTest::newRow("blank") << "   " << 0.0 << Err::TypeMismatch;
        QTest::newRow("letters") << "abc" << 0.0 << Err::TypeMismatch;
        QTest::newRow("unit behind") << "12.5cm" << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma decimal") << "12,5" << 0.0 << Err::TypeMismatch;
        QTest::newRow("group separator") << "1,000" << 0.0 << Err::TypeMismatch;
        QTest::newRow("two points") << "1.2.3" << 0.0 << Err::TypeMismatch;
        QTest::newRow("infinity") << "inf" << 0.0 << Err::TypeMismatch;
        QTest::newRow("not a number") << "nan" << 0.0 << Err::TypeMismatch;
        QTest::newRow("too large") << "1e400" << 0.0 << Err::TypeMismatch;
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(int, error);
        // A return when an error was expected fails at the comparison with 0. A throw when none
        // was expected fails because e.number is not 0.
        try {
            const double value = CoverLayout::number(text);
            QCOMPARE(error, 0);
            QCOMPARE(value, expected);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, error);
            QCOMPARE(e.description, QStringLiteral("Type mismatch"));
        }
    }

    // Whole numbers must lie in -32768 to 32767, and rounding is half to even before the range
    // check. So -32768.5 rounds to -32768 and fits, while 32767.5 rounds to 32768 and overflows.
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("portrait") << "1" << 1 << 0;
        QTest::newRow("landscape") << "2" << 2 << 0;
        QTest::newRow("quality code") << "-4" << -4 << 0;
        QTest::newRow("dots per inch") << "1200" << 1200 << 0;
        QTest::newRow("spaces around") << " 2 " << 2 << 0;
        QTest::newRow("rounds down") << "1.4" << 1 << 0;
        QTest::newRow("rounds up") << "1.6" << 2 << 0;
        QTest::newRow("half to even, down") << "2.5" << 2 << 0;
        QTest::newRow("half to even, up") << "3.5" << 4 << 0;
        QTest::newRow("negative half to even") << "-2.5" << -2 << 0;
        QTest::newRow("largest") << "32767" << 32767 << 0;
        QTest::newRow("smallest") << "-32768" << -32768 << 0;
        QTest::newRow("smallest after rounding") << "-32768.5" << -32768 << 0;
        QTest::newRow("one above") << "32768" << 0 << Err::Overflow;
        QTest::newRow("one below") << "-32769" << 0 << Err::Overflow;
        QTest::newRow("rounds over the top") << "32767.5" << 0 << Err::Overflow;
        QTest::newRow("huge") << "1e10" << 0 << Err::Overflow;
        QTest::newRow("empty") << "" << 0 << Err::TypeMismatch;
        QTest::newRow("letters") << "abc" << 0 << Err::TypeMismatch;
        QTest::newRow("comma decimal") << "1,5" << 0 << Err::TypeMismatch;
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(int, error);
        try {
            const int value = CoverLayout::wholeNumber(text);
            QCOMPARE(error, 0);
            QCOMPARE(value, expected);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, error);
            // The description must follow the error kind: "Overflow" for range errors and "Type
            // mismatch" for everything else.
            QCOMPARE(e.description, error == Err::Overflow ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_CoverLayout)
#include "tst_CoverLayout.moc"
