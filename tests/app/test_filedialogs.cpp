// Qt's own open dialog, as the photo and attachment buttons show it, speaks Italian everywhere
// (labels, buttons, column headers, the type of a folder and of a document, the dates) and cuts no
// header.
// The dialog is shown, never run, and a screenshot of it is kept beside the test for review.

#include "app/startup.h"
#include "kit/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {
// English words Qt's dialog would show untranslated.
const QStringList kEnglish = {
    QStringLiteral("Folder"),     QStringLiteral("File Folder"),    QStringLiteral("Size"),
    QStringLiteral("Type"),       QStringLiteral("Name"),           QStringLiteral("Date Modified"),
    QStringLiteral("Open"),       QStringLiteral("Cancel"),         QStringLiteral("Look in:"),
    QStringLiteral("File name:"), QStringLiteral("Files of type:"), QStringLiteral("Document"),
    QStringLiteral("Drive")};
} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void openDialogIsItalianAndUncut();
};

void TestFileDialogs::openDialogIsItalianAndUncut() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Documenti")));
    QFile pdf(folder.filePath(QStringLiteral("certificato.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QVERIFY(pdf.flush());
    const QDateTime modified(QDate(2026, 12, 17), QTime(10, 30));
    QVERIFY(pdf.setFileTime(modified, QFileDevice::FileModificationTime));
    pdf.close();

    const std::unique_ptr<QFileDialog> dialog =
        FileDialog::makeOpenDialog(nullptr, QStringLiteral("Selezionare il file da allegare:"),
                                   QStringLiteral("Tutti i file (*)"), folder.path());
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view);
    auto* model = qobject_cast<QFileSystemModel*>(view->model());
    QVERIFY(model);
    QTRY_VERIFY(model->index(folder.filePath(QStringLiteral("certificato.pdf"))).isValid());
    const QModelIndex folderRow = model->index(folder.filePath(QStringLiteral("Documenti")));
    const QModelIndex pdfRow = model->index(folder.filePath(QStringLiteral("certificato.pdf")));
#ifdef _WIN32
    // As Explorer names a folder on an Italian Windows.
    const QString folderType = QStringLiteral("Cartella di file");
#else
    const QString folderType = QStringLiteral("Cartella");
#endif
    QTRY_COMPARE(model->data(folderRow.siblingAtColumn(2)).toString(), folderType);
    QTRY_COMPARE(model->data(pdfRow.siblingAtColumn(2)).toString(), QStringLiteral("Documento PDF"));
    // The date and size of a file in Italian, whatever the regional settings (the tests run under
    // the C locale, which would show "17 Dec 2026" and "15 bytes").
    QCOMPARE(model->lastModified(pdfRow), modified);
    QCOMPARE(model->data(pdfRow.siblingAtColumn(3)).toString(), QStringLiteral("17/12/2026 10:30"));
    QCOMPARE(model->data(pdfRow.siblingAtColumn(1)).toString(), QStringLiteral("15 byte"));

    // Every header reads Italian and is wide enough for its text.
    QHeaderView* header = view->header();
    QStringList headers;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        headers << text;
        QVERIFY2(header->sectionSize(section) >= header->sectionSizeHint(section), qPrintable(text));
    }
    QCOMPARE(headers, (QStringList{QStringLiteral("Nome"), QStringLiteral("Dimensione"),
                                   QStringLiteral("Tipo"), QStringLiteral("Data di modifica")}));

    // No English text anywhere on the dialog.
    QStringList shown;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        shown << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        shown << button->text() << button->toolTip();
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
    }
    for (const QString& text : std::as_const(shown)) {
        const QString plain = QString(text).remove(QLatin1Char('&'));
        QVERIFY2(!kEnglish.contains(plain), qPrintable(plain));
    }

    const QImage screenshot = dialog->grab().toImage();
    QVERIFY(!screenshot.isNull());
    screenshot.save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("filedialog_it.png")));
    dialog->reject();
}

QTEST_MAIN(TestFileDialogs)
#include "test_filedialogs.moc"
