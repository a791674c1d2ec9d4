/*
 * Resolves names against one override path held in a function-local static, falling back to the
 * executable's folder while that path is empty.
 */
#include "common/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overridePath() {
    static QString path;
    return path;
}
} // namespace

QString ProgramFolder::path() {
    return overridePath().isEmpty() ? QCoreApplication::applicationDirPath() : overridePath();
}

QString ProgramFolder::file(const QString& name) {
    return QDir(path()).filePath(name);
}

void ProgramFolder::setOverride(const QString& path) {
    overridePath() = path;
}
