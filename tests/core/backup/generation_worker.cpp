// The saving program of the backup concurrency test: generation_worker <program folder> <cards>
// Saves generation after generation: generation g overwrites one shooter card, then one weapon card
// (card (g - 1) % <cards> + 1 of each archive), both with the crash card of id g, each save a command
// of its own as the editors do. At any moment the newest shooter card is then of the same generation
// as the newest weapon card, or one ahead. Prints "ready" after its first generation and saves on
// until it is killed.

#include "archive/archives.h"
#include "common/programfolder.h"
#include "tests/archive/crashcards.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {
template <class Archive, class Card> void save(int number, int generation) {
    Archive archive;
    archive.Open();
    archive.Write(number, CrashCard<Card>(generation));
    archive.Close();
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    ProgramFolder::setOverride(QFile::decodeName(argv[1]));
    const int cards = std::atoi(argv[2]);
    try {
        for (int generation = 1;; ++generation) {
            const int number = (generation - 1) % cards + 1;
            save<ShooterArchive, TSchedaTiratore>(number, generation);
            save<WeaponArchive, TSchedaArma>(number, generation);
            if (generation == 1) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        }
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
