/*
 * Records each report, then fails the running test, or only warns when failing is turned off.
 */
#include "doubles/unexpected.h"

#include <QTest>

void UnexpectedLog::report(const QString& what) {
    m_entries.append(what);
    if (failsTests())
        QTest::qFail(qPrintable(QStringLiteral("Unexpected: ") + what), __FILE__, __LINE__);
    else
        qWarning("Unexpected: %s", qPrintable(what));
}

bool& UnexpectedLog::failsTestsFlag() {
    static bool fails = true;
    return fails;
}
