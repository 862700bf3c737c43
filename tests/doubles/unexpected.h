#pragma once

#include <QString>
#include <QStringList>

// Records something a double was not scripted for and fails the running
// test at once (QTest::qFail), so a test never goes on quietly with an
// answer it did not choose.
class UnexpectedLog {
public:
    void report(const QString& what);
    const QStringList& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    // Whether a report fails the running test (on by default). The doubles'
    // own tests turn it off to see the reports.
    static bool failsTests() { return failsTestsFlag(); }
    static void setFailsTests(bool fails) { failsTestsFlag() = fails; }

private:
    static bool& failsTestsFlag();
    QStringList m_entries;
};
