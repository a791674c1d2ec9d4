// The saving program of the crash test: save_worker <program folder> <first id> <seed>
// Saves crash cards with ids from <first id> on, each a command of its own (open, save, close) as
// the editors do: an append while the archive is small, otherwise one in four, the rest overwrites of a
// random card. After each call returns it prints "<number> <id>" and flushes, until it is killed.

#include "archive/archives.h"
#include "common/programfolder.h"
#include "tests/archive/crashcards.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    ProgramFolder::setOverride(QFile::decodeName(argv[1]));
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[3])));
    try {
        for (int id = std::atoi(argv[2]);; ++id) {
            ShooterArchive archive;
            archive.Open();
            const int count = archive.Count();
            int number = 0;
            if (count < 20 || random() % 4 == 0) {
                number = archive.Append(CrashCard(id));
            } else {
                number = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
                archive.Write(number, CrashCard(id));
            }
            std::printf("%d %d\n", number, id);
            std::fflush(stdout);
            archive.Close();
        }
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
