#include "app/startup.h"

#include "common/programfolder.h"
#include "core/backup/restore.h"
#include "kit/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtCore/private/qlocale_p.h>

namespace {
void substituteFonts() {
    // Metric-compatible where it matters: printed boxes cut Arial and Courier New text where the
    // layouts expect. The real families win where they are installed.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

// Texts of Qt 6 that its Italian catalogue does not have yet (new contexts of Qt 6): asked only
// when the catalogue has no answer, since a later translator is asked first.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0 || qstrcmp(context, "QFileSystemModel") == 0) {
            if (qstrcmp(sourceText, "Folder") == 0)
                return QStringLiteral("Cartella");
            // Windows' own name for a folder, as Explorer shows it in Italian.
            if (qstrcmp(sourceText, "File Folder") == 0)
                return QStringLiteral("Cartella di file");
            if (qstrcmp(sourceText, "Drive") == 0)
                return QStringLiteral("Unit\u00E0");
            if (qstrcmp(sourceText, "File") == 0)
                return QStringLiteral("File");
        }
        return QString();
    }
};

// Qt's own widgets format some texts with the system locale rather than the program's: the file
// dialogs' "Data di modifica" and file sizes. Under English or C regional settings they read
// "17 Dec 2026", so the system locale answers with Italy's data too, and with the program's short
// date, the day and month in two digits and the year in four. Environment variables would reach only
// Linux and would pass on to the programs the desktop opens; this holds on every platform.
class ItalianSystemLocale : public QSystemLocale {
public:
    QVariant query(QueryType type, QVariant in) const override {
        Q_UNUSED(in);
        if (type == DateFormatShort)
            return QStringLiteral("dd/MM/yyyy");
        return QVariant(); // Italy's own data
    }
    QLocale fallbackLocale() const override { return QLocale(QLocale::Italian, QLocale::Italy); }
};

void translateQt(QApplication& application) {
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void PrepareApplication(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Registers itself as the system locale for as long as the program runs.
    static const ItalianSystemLocale italianSystem;
    substituteFonts();
    translateQt(application);
    application.setApplicationName(QStringLiteral("Radavadi"));
    application.setWindowIcon(QIcon(QStringLiteral(":/app/icona.svg")));
}

void RecoverInterruptedRestore() {
    const QString folder = ProgramFolder::path();
    switch (Backup::FinishInterruptedRestore(folder)) {
    case Backup::Recovery::Finished:
        MessageBox::information(
            nullptr, QStringLiteral("Il ripristino di un backup era stato interrotto (per esempio da uno "
                                    "spegnimento del computer) ed \u00E8 stato portato a termine: i dati "
                                    "sono quelli del backup ripristinato."));
        break;
    case Backup::Recovery::PutBack:
        MessageBox::information(
            nullptr, QStringLiteral("Il ripristino di un backup, non riuscito, era stato interrotto: "
                                    "i dati sono stati riportati come erano prima di quel "
                                    "ripristino."));
        break;
    case Backup::Recovery::Failed:
        MessageBox::error(
            nullptr,
            QStringLiteral(
                "Attenzione: il ripristino di un backup era stato interrotto e non \u00E8 stato possibile "
                "portarlo a termine. I dati precedenti che mancano si trovano nella cartella:\r\n") +
                QDir::toNativeSeparators(Backup::PreviousDataFolder(folder)) +
                QStringLiteral(
                    "\r\n\r\nAccertarsi di poter scrivere nella cartella del programma e riaprire "
                    "Radavadi, che riprover\u00E0; oppure ripristinare il backup scritto prima di quel "
                    "ripristino (il suo nome termina con -prima-del-ripristino)."));
        break;
    case Backup::Recovery::Nothing:
    case Backup::Recovery::Busy:
        break;
    }
}
