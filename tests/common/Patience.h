#pragma once

#include <QTest>

namespace tessaly::test {

// How long a test waits for something to happen before it fails. Other work may keep every core
// busy, so this is generous; a wait ends as soon as its condition holds, so passing costs nothing.
constexpr int Patience = 60000;

} // namespace tessaly::test

#define TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, tessaly::test::Patience)
#define TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, tessaly::test::Patience)
