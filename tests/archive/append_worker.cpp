// A second program appending to the shooters archive at the same time as another:
//   archive_append_worker <program folder> <name prefix> <cards>
// Each card is a command of its own (open, append, close), as the editor saves. Prints the
// number each card received, one a line.

#include "archive/archives.h"
#include "common/programfolder.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 4)
        return 2;
    ProgramFolder::setOverride(QFile::decodeName(argv[1]));
    const QString prefix = QString::fromUtf8(argv[2]);
    const int cards = std::atoi(argv[3]);
    try {
        for (int i = 1; i <= cards; ++i) {
            TSchedaTiratore card;
            card.setText(TSchedaTiratore::Tiratore, prefix + QString::number(i));
            card.setText(TSchedaTiratore::Note, QString(250, prefix.at(0)));
            ShooterArchive archive;
            archive.Open();
            std::printf("%d\n", archive.Append(card));
            archive.Close();
        }
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
