/*
 * Checks NumberText, which turns user-typed text into a double or a whole number while a
 * comma-decimal default locale is active, so results cannot depend on the locale. The decimal
 * function throws a RuntimeError carrying an error number and description, while tryDecimal
 * returns an empty optional for the same inputs, and the test requires the two to agree. The whole
 * function rounds half to even and rejects results outside −32768 to 32767 with Overflow.
 * Non-numbers, including infinities, NaN and values beyond the double range, are reported as Type
 * mismatch.
 */
#include "base/NumberText.h"
#include "base/RuntimeError.h"

#include <QtTest>

using namespace tessaly;

using Comma = NumberText::Comma;
// Registers the Comma option with Qt's meta-type system so it can be a data column.
Q_DECLARE_METATYPE(NumberText::Comma)

class tst_NumberText : public QObject {
    Q_OBJECT
private slots:
    // A comma-decimal locale must not change how numbers read.
    void initTestCase()
    {
        // German uses a comma as its decimal separator. The check below confirms the default
        // locale really switched before any row runs, so a locale-dependent parser would fail the
        // point-decimal rows.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QLocale().toDouble(QStringLiteral("12,5")), 12.5);
    }
    // Restores the C locale after the last test so nothing later in the process inherits the
    // German default.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void decimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Comma>("comma");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("error");
        // Judging by the rows, Refused rejects any comma, while Decimal reads a comma as the
        // decimal separator and still accepts a point.
        const Comma refused = Comma::Refused, decimal = Comma::Decimal;
        QTest::newRow("point decimal") << "12.5" << refused << 12.5 << 0;
        QTest::newRow("whole") << "12" << refused << 12.0 << 0;
        QTest::newRow("trailing zero") << "12.0" << refused << 12.0 << 0;
        QTest::newRow("small") << "0.4" << refused << 0.4 << 0;
        QTest::newRow("negative") << "-1.5" << refused << -1.5 << 0;
        QTest::newRow("no leading digit") << ".5" << refused << 0.5 << 0;
        // Surrounding whitespace is trimmed, including tabs and CR LF line ends, but a space
        // inside the number fails, as the "space inside" row shows.
        QTest::newRow("spaces around") << "  4.1 " << refused << 4.1 << 0;
        QTest::newRow("tab and line end around") << "\t4.1\r\n" << refused << 4.1 << 0;
        QTest::newRow("exponent") << "1.5e2" << refused << 150.0 << 0;
        QTest::newRow("huge but finite") << "1e300" << refused << 1e300 << 0;
        // Empty or blank text is an error, not zero.
        QTest::newRow("empty") << "" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("blank") << "   " << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("space inside") << "1 000" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("letters") << "abc" << refused << 0.0 << Err::TypeMismatch;
        // A trailing unit makes the whole text invalid; digits are not parsed as a prefix.
        QTest::newRow("unit behind") << "12.5cm" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma decimal") << "12,5" << refused << 0.0 << Err::TypeMismatch;
        // Under Refused, a comma is not accepted as a thousands separator either.
        QTest::newRow("group separator") << "1,000" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("group separator and point") << "1,000.5" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("two points") << "1.2.3" << refused << 0.0 << Err::TypeMismatch;
        // Spelled-out infinities and NaN are rejected even though standard parsers may accept
        // them.
        QTest::newRow("infinity") << "inf" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("negative infinity") << "-inf" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("not a number") << "nan" << refused << 0.0 << Err::TypeMismatch;
        // Text that overflows a double, such as 1e400, is reported as Type mismatch instead of
        // becoming infinity.
        QTest::newRow("too large") << "1e400" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("too large, negative") << "-1e400" << refused << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma option: comma decimal") << "12,5" << decimal << 12.5 << 0;
        QTest::newRow("comma option: point decimal") << "-1.5" << decimal << -1.5 << 0;
        QTest::newRow("comma option: spaces around") << " 15,15 " << decimal << 15.15 << 0;
        // Even with the comma option, mixing a comma and a point or using two commas still fails.
        QTest::newRow("comma option: comma and point") << "1,000.5" << decimal << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma option: two commas") << "1,2,3" << decimal << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma option: empty") << "" << decimal << 0.0 << Err::TypeMismatch;
        QTest::newRow("comma option: infinity") << "inf" << decimal << 0.0 << Err::TypeMismatch;
    }
    void decimal()
    {
        QFETCH(QString, text);
        QFETCH(Comma, comma);
        QFETCH(double, expected);
        QFETCH(int, error);
        // tryDecimal must hold a value exactly for the rows that expect no error.
        QCOMPARE(NumberText::tryDecimal(text, comma).has_value(), error == 0);
        try {
            // If decimal throws, the catch block checks the error number. If it returns, the row
            // must have expected no error, so a missing throw fails at the next QCOMPARE.
            const double value = NumberText::decimal(text, comma);
            QCOMPARE(error, 0);
            QCOMPARE(value, expected);
            // The throwing and non-throwing forms must give the same value.
            QCOMPARE(*NumberText::tryDecimal(text, comma), expected);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, error);
            // Every decimal failure carries the same fixed description text.
            QCOMPARE(e.description, QStringLiteral("Type mismatch"));
        }
    }

    void whole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("error");
        QTest::newRow("one") << "1" << 1 << 0;
        QTest::newRow("two") << "2" << 2 << 0;
        // Negative whole numbers are accepted.
        QTest::newRow("quality code") << "-4" << -4 << 0;
        QTest::newRow("dots per inch") << "1200" << 1200 << 0;
        QTest::newRow("spaces around") << " 2 " << 2 << 0;
        QTest::newRow("rounds down") << "1.4" << 1 << 0;
        QTest::newRow("rounds up") << "1.6" << 2 << 0;
        // Rounding is half to even: 2.5 → 2, 3.5 → 4, −2.5 → −2.
        QTest::newRow("half to even, down") << "2.5" << 2 << 0;
        QTest::newRow("half to even, up") << "3.5" << 4 << 0;
        QTest::newRow("negative half to even") << "-2.5" << -2 << 0;
        QTest::newRow("largest") << "32767" << 32767 << 0;
        QTest::newRow("smallest") << "-32768" << -32768 << 0;
        // The range is checked after rounding: −32768.5 rounds to even −32768, which is in range.
        QTest::newRow("smallest after rounding") << "-32768.5" << -32768 << 0;
        QTest::newRow("one above") << "32768" << 0 << Err::Overflow;
        QTest::newRow("one below") << "-32769" << 0 << Err::Overflow;
        // 32767.5 rounds to even 32768, one past the top, so it overflows.
        QTest::newRow("rounds over the top") << "32767.5" << 0 << Err::Overflow;
        // A well-formed number too large for the range reports Overflow, not Type mismatch.
        QTest::newRow("huge") << "1e10" << 0 << Err::Overflow;
        QTest::newRow("empty") << "" << 0 << Err::TypeMismatch;
        QTest::newRow("letters") << "abc" << 0 << Err::TypeMismatch;
        // whole takes no comma option, and a comma decimal fails here.
        QTest::newRow("comma decimal") << "1,5" << 0 << Err::TypeMismatch;
        QTest::newRow("infinity") << "inf" << 0 << Err::TypeMismatch;
    }
    void whole()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(int, error);
        try {
            const int value = NumberText::whole(text);
            QCOMPARE(error, 0);
            QCOMPARE(value, expected);
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, error);
            // The expected description follows the error number: "Overflow" for range errors,
            // "Type mismatch" for everything else.
            QCOMPARE(e.description, error == Err::Overflow ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
        }
    }
};

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
