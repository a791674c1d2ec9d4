// The rewriting program of the password crash test: password_worker <file> <value A> <value B>
// Stores A, B, A, ... as the password file's value; after each rewrite returns it prints the
// rewrite's index and flushes, until it is killed.

#include "core/access/passwordfile.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    const QString path = QFile::decodeName(argv[1]);
    const QString values[] = {QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3])};
    try {
        for (long index = 0;; ++index) {
            PasswordFile::writeValue(values[index % 2], path);
            std::printf("%ld\n", index);
            std::fflush(stdout);
        }
    } catch (const PasswordFile::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
