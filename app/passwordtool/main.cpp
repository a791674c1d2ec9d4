// Build step: places a new password file holding the initial password, already hashed, unless a
// password file is already there (a password changed by the user is never overwritten).
// Usage: radavadi_passwordtool <password file> <file holding the initial password in UTF-8>

#include "core/access/passwordfile.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <password file> <initial password file>\n", argv[0]);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    QFile source(QFile::decodeName(argv[2]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    try {
        if (PasswordFile::placeInitialFile(target, QString::fromUtf8(source.readAll())))
            std::printf("Placed the initial password file %s\n", argv[1]);
    } catch (const PasswordFile::Error& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
