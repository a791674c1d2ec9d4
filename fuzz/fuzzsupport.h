#pragma once
// What the harnesses share: a program folder of their own (on a RAM disk when there is one, so
// that the archives' syncs cost nothing), files written into it, and a way to stop on a broken rule.

#include "common/programfolder.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The program folder, made at the first call and pointed at by ProgramFolder.
inline QString FuzzFolder() {
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/radavadi-fuzz-XXXXXX")
                                    : QDir::temp().filePath(QStringLiteral("radavadi-fuzz-XXXXXX")));
    static const bool pointed = (ProgramFolder::setOverride(folder.path()), true);
    Q_UNUSED(pointed);
    return folder.path();
}

inline QString FuzzFile(const QString& name) {
    return QDir(FuzzFolder()).filePath(name);
}

inline void WriteFuzzFile(const QString& name, QByteArrayView bytes) {
    QFile file(FuzzFile(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

// A rule the code promises was broken: stop, so that libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                                              \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "broken rule: %s (%s:%d)\n", #condition, __FILE__, __LINE__);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
