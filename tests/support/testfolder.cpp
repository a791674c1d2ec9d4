/*
 * Points the program folder at a temporary directory and freezes the clock; the destructor lifts
 * both before m_dir goes and removes the directory.
 */
#include "tests/support/testfolder.h"

#include "common/clock.h"
#include "common/programfolder.h"

#include <QDir>

TestFolder::TestFolder() {
    ProgramFolder::setOverride(m_dir.path());
    Clock::setFixed(defaultNow());
}

TestFolder::~TestFolder() {
    Clock::setFixed(QDateTime());
    ProgramFolder::setOverride(QString());
}

QString TestFolder::file(const QString& name) const {
    return QDir(m_dir.path()).filePath(name);
}

QDateTime TestFolder::defaultNow() {
    return QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0));
}
