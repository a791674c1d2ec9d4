#pragma once
// The program's data as it lies in the program folder, in one list: the two archives, the password
// file, the settings, the register of attendance, the photo folders and the attachments folder. The
// backup, the restore, the backup's read-back and its counts walk this list, and the code of each
// file takes its name from here (or from the archives' layouts and the settings, which this list
// names in turn), so a further data file joins them all by one line.

#include <QList>
#include <QString>

enum class DataFile {
    ShooterArchive,
    WeaponArchive,
    PasswordFile,
    Settings,
    AttendanceRegister,
    ShooterPhotos,
    WeaponPhotos,
    Attachments
};

struct DataFileEntry {
    DataFile file;
    QString name;   // inside the program folder
    bool folder;    // a folder whose every file belongs to the data
    int recordSize; // the card size of an archive, 0 for anything else
};

// Every data file and folder: the files first, the shooters archive leading, then the folders.
const QList<DataFileEntry>& ProgramDataFiles();
// The name of a data file or folder inside the program folder.
QString DataFileName(DataFile file);
