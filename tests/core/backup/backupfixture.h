#pragma once
// A program folder full of data for the backup tests: both archives, photos, attachments with
// accented names, the password file and the settings; and a byte-for-byte picture of a folder.

#include "archive/archives.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <memory>
#include <minizip/zip.h>

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray RandomBytes(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// Writes a zip with minizip itself from (name, bytes) pairs: the bad backups below are made this way.
inline void WriteZip(const QString& path, const QList<std::pair<QString, QByteArray>>& entries) {
    const auto close = [](zipFile zip) { zipClose(zip, nullptr); };
    const std::unique_ptr<void, decltype(close)> zip(
        zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE), close);
    if (!zip)
        qFatal("cannot create %s", qPrintable(path));
    for (const auto& [name, bytes] : entries) {
        const zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip.get(), name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip.get(), bytes.constData(), static_cast<unsigned>(bytes.size())) !=
                ZIP_OK ||
            zipCloseFileInZip(zip.get()) != ZIP_OK)
            qFatal("cannot write %s", qPrintable(path));
    }
}

// Two shooter cards, three weapon cards, two photos each side, three attachments (accented names),
// the password file and the settings.
inline void FillProgramFolder(const QString& folder) {
    const QDir dir(folder);
    for (int n = 1; n <= 2; ++n) {
        TSchedaTiratore card;
        card.setText(TSchedaTiratore::Tiratore, QStringLiteral("Tiratore n\u00B0 %1 \u00E0\u00E8").arg(n));
        WriteBytes(dir.filePath(QStringLiteral("Anagrafica/Scheda_Tiratore_%1.jpg").arg(n)),
                   RandomBytes(30000, n));
        QFile file(dir.filePath(QStringLiteral("Archivio_Tiratori.pro")));
        file.open(QIODevice::Append);
        file.write(card.bytes());
    }
    for (int n = 1; n <= 3; ++n) {
        TSchedaArma card;
        card.setText(TSchedaArma::Arma, QStringLiteral("Arma %1").arg(n));
        QFile file(dir.filePath(QStringLiteral("Schedario_Armi.pro")));
        file.open(QIODevice::Append);
        file.write(card.bytes());
    }
    WriteBytes(dir.filePath(QStringLiteral("Schedario/Arma_1.jpg")), RandomBytes(20000, 11));
    WriteBytes(dir.filePath(QStringLiteral("Schedario/Arma_3.jpg")), RandomBytes(25000, 13));
    WriteBytes(dir.filePath(QStringLiteral("Documenti_Allegati/Porto d'armi \u2013 Citt\u00E0.pdf")),
               RandomBytes(5000, 21));
    WriteBytes(dir.filePath(QStringLiteral("Documenti_Allegati/perch\u00E9 cos\u00EC.txt")),
               QByteArray("nota con accenti: \xC3\xA0\xC3\xA8\n").repeated(50));
    WriteBytes(dir.filePath(QStringLiteral("Documenti_Allegati/vuoto.txt")), QByteArray());
    WriteBytes(dir.filePath(QStringLiteral("unins000.dll")), "[Accesso]\r\nValore=0A1B2C\r\n");
    WriteBytes(dir.filePath(QStringLiteral("Radavadi.ini")), "[Scadenze]\nFinestra=30\n");
}

// Turns the data of FillProgramFolder into another set that differs in every data file and folder:
// cards added, a photo gone and another changed, an attachment more, a new password, no settings.
inline void ChangeProgramFolder(const QString& folder) {
    const QDir dir(folder);
    TSchedaTiratore shooter;
    shooter.setText(TSchedaTiratore::Tiratore, QStringLiteral("Nuovo tiratore"));
    TSchedaArma weapon;
    weapon.setText(TSchedaArma::Arma, QStringLiteral("Nuova arma"));
    for (const auto& [name, card] : {std::pair{"Archivio_Tiratori.pro", shooter.bytes()},
                                     std::pair{"Schedario_Armi.pro", weapon.bytes()}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::Append) || file.write(card) != card.size())
            qFatal("cannot change %s", name);
    }
    QFile::remove(dir.filePath(QStringLiteral("Anagrafica/Scheda_Tiratore_2.jpg")));
    WriteBytes(dir.filePath(QStringLiteral("Schedario/Arma_1.jpg")), RandomBytes(21000, 99));
    WriteBytes(dir.filePath(QStringLiteral("Documenti_Allegati/nuovo.pdf")), RandomBytes(7000, 98));
    WriteBytes(dir.filePath(QStringLiteral("unins000.dll")), "[Accesso]\r\nValore=FFEE00\r\n");
    QFile::remove(dir.filePath(QStringLiteral("Radavadi.ini")));
}

// Every file under the folder (hidden ones too) by relative path, with its bytes; folders end in "/".
inline QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = dir.relativeFilePath(info.absoluteFilePath());
        if (info.isDir()) {
            files.insert(name + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile file(info.absoluteFilePath());
        file.open(QIODevice::ReadOnly);
        files.insert(name, file.readAll());
    }
    return files;
}
