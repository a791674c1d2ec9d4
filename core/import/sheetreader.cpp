/*
 * Tells a spreadsheet's format from its content, sends it to the matching reader, and converts day
 * numbers and numbers for cells. The caller detects the format first and passes it to ReadSheet,
 * which does not check it again.
 */
#include "core/import/sheetreader.h"

#include "core/backup/zipfile.h"

#include <QFile>
#include <cmath>

SheetFormat DetectSheetFormat(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetReadError(QStringLiteral("Il file non si può aprire: %1").arg(file.errorString()));
    const QByteArray head = file.read(512);
    file.close();
    // The signature that opens a zip entry. Both workbook kinds share it, so the entry names
    // decide, and a zip without content.xml is taken as .xlsx.
    if (head.startsWith("PK\x03\x04")) {
        bool ods = false;
        ZipReader zip(path);
        zip.forEach([&](const ZipEntry& entry) {
            if (entry.name == QLatin1String("content.xml"))
                ods = true;
        });
        return ods ? SheetFormat::Ods : SheetFormat::Xlsx;
    }
    if (head.trimmed().startsWith("<html"))
        return SheetFormat::OwnDocument;
    return SheetFormat::Csv;
}

void ReadSheet(const QString& path, SheetFormat format, const CsvSettings& csv, const SheetRowSink& sink) {
    switch (format) {
    case SheetFormat::Csv:
        ReadCsvFile(path, csv, sink);
        return;
    case SheetFormat::Xlsx:
        ReadXlsx(path, sink);
        return;
    case SheetFormat::Ods:
        ReadOds(path, sink);
        return;
    case SheetFormat::OwnDocument: {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw SheetReadError(QStringLiteral("Il file non si può aprire: %1").arg(file.errorString()));
        ReadOwnDocument(file.readAll(), sink);
        return;
    }
    }
}

QDate SpreadsheetSerialDate(double serial, bool system1904) {
    // Infinite and NaN values must go before the cast to an integer, which is undefined for them.
    if (!std::isfinite(serial) || serial < (system1904 ? 0 : 1) || serial > 2958465) // 31/12/9999
        return {};
    // The fraction is the time of day and is dropped.
    const qint64 day = static_cast<qint64>(std::floor(serial));
    if (system1904)
        return QDate(1904, 1, 1).addDays(day);
    // Day 59 is 28/02/1900 and day 61 is 01/03/1900, so the base date moves back by one after the
    // gap.
    if (day == 60)
        return {};
    // Before the invented 29 February, day 1 is the first of January 1900.
    return day < 60 ? QDate(1899, 12, 31).addDays(day) : QDate(1899, 12, 30).addDays(day);
}

QString ShortNumberText(double number) {
    // Fifteen significant digits hide binary rounding: 0.30000000000000004 reads as 0.3.
    return QString::number(number, 'g', 15);
}
