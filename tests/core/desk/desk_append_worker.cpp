// A second program appending to the register of attendance at the same time as another:
//   desk_append_worker <program folder> <name prefix> <entries>
// Each entry is a command of its own (open, append, close), as the desk records one. Prints the
// sequence number each entry received, one a line.

#include "archive/recordfile.h"
#include "common/programfolder.h"
#include "core/desk/attendanceregister.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    ProgramFolder::setOverride(QFile::decodeName(argv[1]));
    const QString prefix = QString::fromUtf8(argv[2]);
    const int entries = std::atoi(argv[3]);
    try {
        for (int i = 1; i <= entries; ++i) {
            AttendanceRegister reg;
            reg.Open();
            const RegisterEntry entry = reg.Append(EntryKind::Ingresso, 0,
                                                   {{QStringLiteral("Tiratore"), prefix + QString::number(i)},
                                                    {QStringLiteral("Note"), QString(200, prefix.at(0))}});
            std::printf("%llu\n", static_cast<unsigned long long>(entry.sequence));
            std::fflush(stdout); // a number printed is an entry confirmed, even if killed next
            reg.Close();
        }
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
