/*
 * Opens the INI file afresh for each read or write, so no QSettings object outlives a call and a
 * changed program folder takes effect at once.
 */
#include "common/programsettings.h"

#include "common/programfolder.h"

#include <QSettings>

QString ProgramSettings::fileName() {
    return QStringLiteral("Radavadi.ini");
}

QString ProgramSettings::filePath() {
    return ProgramFolder::file(fileName());
}

QVariant ProgramSettings::value(const QString& key, const QVariant& fallback) {
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return fallback;
    return settings.value(key, fallback);
}

bool ProgramSettings::setValue(const QString& key, const QVariant& value) {
    QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        settings.clear(); // a damaged file is replaced by a clean one
    settings.setValue(key, value);
    // setValue alone changes only memory; sync writes the file now, so the status below can report
    // a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
