/*
 * Keeps the single table of the program's data files and folders and looks up names in it.
 */
#include "archive/datafiles.h"

#include "archive/records.h"
#include "common/programsettings.h"

const QList<DataFileEntry>& ProgramDataFiles() {
    // Built at the first call and kept, so the settings name is asked for once and the returned
    // reference stays valid.
    static const QList<DataFileEntry> files = {
        {DataFile::ShooterArchive, QString::fromLatin1(TSchedaTiratore::Layout::FileName), false,
         TSchedaTiratore::Size},
        {DataFile::WeaponArchive, QString::fromLatin1(TSchedaArma::Layout::FileName), false,
         TSchedaArma::Size},
        {DataFile::PasswordFile, QStringLiteral("unins000.dll"), false, 0},
        {DataFile::Settings, ProgramSettings::fileName(), false, 0},
        {DataFile::AttendanceRegister, QStringLiteral("Registro_Presenze.dat"), false, 0},
        {DataFile::ShooterPhotos, QStringLiteral("Anagrafica"), true, 0},
        {DataFile::WeaponPhotos, QStringLiteral("Schedario"), true, 0},
        {DataFile::Attachments, QStringLiteral("Documenti_Allegati"), true, 0},
    };
    return files;
}

QString DataFileName(DataFile file) {
    for (const DataFileEntry& entry : ProgramDataFiles()) {
        if (entry.file == file)
            return entry.name;
    }
    // A value without an entry gives an empty name, so each new DataFile needs its line in the
    // table.
    return QString();
}
