#pragma once
// What every test of the rules needs: a temporary program folder and a fixed clock. Create one per
// test function (init) and let it go at the end (cleanup): both return to normal.

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const;

    // The fixed "now" every test starts with: 17/12/2026 10:30:00.
    static QDateTime defaultNow();

private:
    QTemporaryDir m_dir;
};
