/*
 * Takes a spreadsheet from the choice of the file to cards in the archive, keeping the path,
 * format and headers between steps. Choosing a file detects its format and leads to readFile,
 * which reads the header row and builds one field list for each column; showPreview then converts
 * the first rows with the fields chosen there. Changing the archive, separator or encoding starts
 * again from readFile, while changing a column's field only redoes the preview. The import
 * converts the whole file afresh through the same convertAll, plans it, asks about duplicates and
 * runs it. The field lists in the table are the only record of the current mapping, so targets()
 * needs readFile to have filled them.
 */
#include "import/frmimporta.h"

#include "archive/archives.h"
#include "common/clock.h"
#include "kit/dialogs.h"
#include "kit/messagebox.h"
#include "output/workprogress.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kFilters =
    QStringLiteral("Fogli di calcolo (*.xlsx *.ods *.csv *.xls *.txt);;Tutti i file (*)");
const QColor kProblemColour(0xFF, 0xC0, 0xC0);

// The "&" in the text makes a shortcut that moves the focus to the buddy. The accessible name is
// the same text without it, so "C&odifica:" is read as "Codifica:".
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u'&'));
    return label;
}
} // namespace

TfrmImporta::TfrmImporta(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TfrmImporta"));
    setWindowTitle(QStringLiteral("Importa da foglio di calcolo"));
    resize(980, 700);

    rbTiratori = new QRadioButton(QStringLiteral("&Tiratori"), this);
    rbTiratori->setObjectName(QStringLiteral("rbTiratori"));
    rbTiratori->setChecked(true);
    rbArmi = new QRadioButton(QStringLiteral("&Armi"), this);
    rbArmi->setObjectName(QStringLiteral("rbArmi"));
    auto* group = new QButtonGroup(this);
    group->addButton(rbTiratori);
    group->addButton(rbArmi);
    cmdFile = new QPushButton(QStringLiteral("&Scegli il file..."), this);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    lblFile = new QLabel(QStringLiteral("Nessun file scelto."), this);
    lblFile->setObjectName(QStringLiteral("lblFile"));

    cboSeparatore = new QComboBox(this);
    cboSeparatore->setObjectName(QStringLiteral("cboSeparatore"));
    // The item data is the character code as an int: csvSettings casts it back, and cmdFileClick
    // looks up the detected separator by the same int, so both sides must keep that type.
    cboSeparatore->addItem(QStringLiteral("Punto e virgola (;)"), int(';'));
    cboSeparatore->addItem(QStringLiteral("Virgola (,)"), int(','));
    cboSeparatore->addItem(QStringLiteral("Tabulazione"), int('\t'));
    cboCodifica = new QComboBox(this);
    cboCodifica->setObjectName(QStringLiteral("cboCodifica"));
    cboCodifica->addItem(QStringLiteral("UTF-8"), int(CsvEncoding::Utf8));
    cboCodifica->addItem(QStringLiteral("Windows-1252 (Europa occidentale)"), int(CsvEncoding::Windows1252));

    tblColonne = new QTableWidget(0, 2, this);
    tblColonne->setObjectName(QStringLiteral("tblColonne"));
    tblColonne->setHorizontalHeaderLabels(
        {QStringLiteral("Colonna del file"), QStringLiteral("Campo della scheda")});
    tblColonne->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblColonne->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the tables (their arrows move between cells): it goes through the fields' lists.
    tblColonne->setTabKeyNavigation(false);
    tblAnteprima = new QTableWidget(this);
    tblAnteprima->setObjectName(QStringLiteral("tblAnteprima"));
    tblAnteprima->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblAnteprima->setTabKeyNavigation(false);
    lblProblemi = new QLabel(this);
    lblProblemi->setObjectName(QStringLiteral("lblProblemi"));
    lblProblemi->setWordWrap(true);

    cboDuplicati = new QComboBox(this);
    cboDuplicati->setObjectName(QStringLiteral("cboDuplicati"));
    // The data of these two lists is cast straight back to the enums in cmdImportaClick, so the
    // order of the items can change freely, except that the first one is what applies when the
    // user touches nothing.
    cboDuplicati->addItem(QStringLiteral("Non importarle"), int(DuplicateChoice::Skip));
    cboDuplicati->addItem(QStringLiteral("Completa i campi vuoti della scheda esistente"),
                          int(DuplicateChoice::UpdateEmptyFields));
    cboDuplicati->addItem(QStringLiteral("Aggiungile comunque"), int(DuplicateChoice::AddAnyway));
    cboCelle = new QComboBox(this);
    cboCelle->setObjectName(QStringLiteral("cboCelle"));
    cboCelle->addItem(QStringLiteral("Scarta la riga"), int(ProblemChoice::SkipRow));
    cboCelle->addItem(QStringLiteral("Importa la cella vuota"), int(ProblemChoice::ImportEmpty));

    cmdImporta = new QPushButton(QStringLiteral("&Importa"), this);
    cmdImporta->setObjectName(QStringLiteral("cmdImporta"));
    // Stays off until showPreview has found at least one row to import.
    cmdImporta->setEnabled(false);
    cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Importa le schede di:"), this));
    top->addWidget(rbTiratori);
    top->addWidget(rbArmi);
    top->addSpacing(20);
    top->addWidget(cmdFile);
    top->addWidget(lblFile, 1);
    layout->addLayout(top);
    auto* csv = new QHBoxLayout;
    csv->addWidget(BuddyLabel(QStringLiteral("Se&paratore:"), cboSeparatore, this));
    csv->addWidget(cboSeparatore);
    csv->addWidget(BuddyLabel(QStringLiteral("C&odifica:"), cboCodifica, this));
    csv->addWidget(cboCodifica);
    csv->addStretch(1);
    layout->addLayout(csv);
    layout->addWidget(BuddyLabel(QStringLiteral("C&olonne e campi:"), tblColonne, this));
    layout->addWidget(tblColonne, 1);
    layout->addWidget(BuddyLabel(QStringLiteral("A&nteprima delle schede:"), tblAnteprima, this));
    // Stretch 2 against the 1 of the columns table gives the preview twice the share of the spare
    // height.
    layout->addWidget(tblAnteprima, 2);
    layout->addWidget(lblProblemi);
    auto* choices = new QFormLayout;
    choices->addRow(BuddyLabel(QStringLiteral("Righe già presenti in &archivio:"), cboDuplicati, this),
                    cboDuplicati);
    choices->addRow(BuddyLabel(QStringLiteral("Celle &illeggibili:"), cboCelle, this), cboCelle);
    layout->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImporta);
    buttons->addWidget(cmdChiudi);
    layout->addLayout(buttons);

    // The chain for the fixed widgets. readFile later inserts the field lists between tblColonne
    // and tblAnteprima, so those two have to stay next to each other here.
    setTabOrder(rbTiratori, rbArmi);
    setTabOrder(rbArmi, cmdFile);
    setTabOrder(cmdFile, cboSeparatore);
    setTabOrder(cboSeparatore, cboCodifica);
    setTabOrder(cboCodifica, tblColonne);
    setTabOrder(tblColonne, tblAnteprima);
    setTabOrder(tblAnteprima, cboDuplicati);
    setTabOrder(cboDuplicati, cboCelle);
    setTabOrder(cboCelle, cmdImporta);
    setTabOrder(cmdImporta, cmdChiudi);

    connect(cmdFile, &QPushButton::clicked, this, &TfrmImporta::cmdFileClick);
    connect(cmdImporta, &QPushButton::clicked, this, &TfrmImporta::cmdImportaClick);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // One button is enough: choosing either one toggles rbTiratori on or off, and connecting
    // rbArmi as well would read the file twice for each change.
    connect(rbTiratori, &QRadioButton::toggled, this, &TfrmImporta::readFile);
    // activated comes only from the user's choice, not from setCurrentIndex. cmdFileClick can
    // therefore set both lists to the detected values without starting a read while m_path still
    // names the previous file.
    connect(cboSeparatore, &QComboBox::activated, this, &TfrmImporta::readFile);
    connect(cboCodifica, &QComboBox::activated, this, &TfrmImporta::readFile);
    // Only a CSV file needs these two; cmdFileClick turns them on for one.
    cboSeparatore->setEnabled(false);
    cboCodifica->setEnabled(false);
}

ImportKind TfrmImporta::kind() const {
    return rbTiratori->isChecked() ? ImportKind::Shooters : ImportKind::Weapons;
}

CsvSettings TfrmImporta::csvSettings() const {
    return {char(cboSeparatore->currentData().toInt()), CsvEncoding(cboCodifica->currentData().toInt())};
}

// The target of each file column, at the index of that column, since readFile makes table row n
// from column n. The cast is unchecked: every row must already hold its list.
QList<int> TfrmImporta::targets() const {
    QList<int> chosen;
    for (int row = 0; row < tblColonne->rowCount(); ++row)
        chosen.append(static_cast<QComboBox*>(tblColonne->cellWidget(row, 1))->currentData().toInt());
    return chosen;
}

// Detection comes before the path is stored and the file is read, because the CSV lists must show
// the right settings when readFile asks csvSettings for them. Cancelling the file dialog changes
// nothing.
void TfrmImporta::cmdFileClick() {
    const QString path =
        FileDialog::getOpenFileName(this, QStringLiteral("Importa da foglio di calcolo"), kFilters);
    if (path.isEmpty())
        return;
    try {
        m_format = DetectSheetFormat(path);
        if (m_format == SheetFormat::Csv) {
            const CsvSettings detected = DetectCsvFileSettings(path);
            cboSeparatore->setCurrentIndex(cboSeparatore->findData(int(detected.separator)));
            cboCodifica->setCurrentIndex(cboCodifica->findData(int(detected.encoding)));
        }
    } catch (const SheetReadError& error) {
        MessageBox::warning(this, error.message());
        return;
    }
    // readFile works on m_path and does nothing while it is empty, so the path is set before the
    // call.
    m_path = path;
    lblFile->setText(QDir::toNativeSeparators(path));
    cboSeparatore->setEnabled(m_format == SheetFormat::Csv);
    cboCodifica->setEnabled(m_format == SheetFormat::Csv);
    readFile();
}

// The headers of the file, each column's target (remembered, or matched) in its list.
void TfrmImporta::readFile() {
    // The archive buttons can call this before a file has been chosen.
    if (m_path.isEmpty())
        return;
    m_headers.clear();
    try {
        ReadSheet(m_path, m_format, csvSettings(), [&](int, const SheetRow& row) {
            for (const SheetCell& cell : row)
                m_headers.append(cell.text.trimmed());
            // False stops the reading: the first row is all that is needed here.
            return false;
        });
    } catch (const SheetReadError& error) {
        MessageBox::warning(this, error.message());
        // Forgetting the path turns later calls into no-ops until a file is chosen again. The
        // column rows go too, so that no list is left describing headers that are no longer held.
        m_path.clear();
        lblFile->setText(QStringLiteral("Nessun file scelto."));
        tblColonne->setRowCount(0);
        tblAnteprima->clear();
        cmdImporta->setEnabled(false);
        return;
    }
    // A mapping remembered for this archive and these headers wins; an empty answer falls back to
    // matching the header texts.
    QList<int> chosen = RememberedTargets(kind(), m_headers);
    if (chosen.isEmpty())
        chosen = MatchHeaders(kind(), m_headers);
    const QList<ImportTargetChoice> choices = ImportTargets(kind());
    tblColonne->setRowCount(int(m_headers.size()));
    for (int row = 0; row < m_headers.size(); ++row) {
        tblColonne->setItem(row, 0, new QTableWidgetItem(m_headers[row]));
        auto* box = new QComboBox(tblColonne);
        box->setObjectName(QStringLiteral("cboCampo%1").arg(row + 1));
        box->setAccessibleName(QStringLiteral("Campo della colonna %1").arg(m_headers[row]));
        for (const ImportTargetChoice& choice : choices)
            box->addItem(choice.label, choice.target);
        // Two fallbacks meet here: a column beyond the end of `chosen` counts as Ignore, and a
        // target missing from the list makes findData return -1, which max turns into the first
        // item.
        box->setCurrentIndex(std::max(0, box->findData(chosen.value(row, ImportTarget::Ignore))));
        // Connected after the index is set, so that filling the lists does not run the preview
        // once for each column. Such a run would also call targets() while later rows have no list
        // yet.
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmImporta::showPreview);
        tblColonne->setCellWidget(row, 1, box);
        // Each list follows the one before it, the first follows the table. With three columns the
        // order is table, list 1, list 2, list 3, and the last link, made after the loop, leads on
        // to the preview.
        setTabOrder(row == 0 ? static_cast<QWidget*>(tblColonne) : tblColonne->cellWidget(row - 1, 1), box);
    }
    if (!m_headers.isEmpty())
        setTabOrder(tblColonne->cellWidget(int(m_headers.size()) - 1, 1), tblAnteprima);
    showPreview();
}

// Appends the converted rows to `rows`, leaving out the blank ones; a limit of 0 or less means no
// limit. When reading fails halfway, `rows` may hold the part already read, so callers must drop
// it when this returns false.
bool TfrmImporta::convertAll(QList<ImportedRow>& rows, int limit) {
    const QList<int> chosen = targets();
    const ImportKind k = kind();
    // Taken once, so that every row is converted against the same date even if midnight passes
    // during the reading.
    const QDate today = Clock::today();
    try {
        bool header = true; // the first row read holds the headers
        ReadSheet(m_path, m_format, csvSettings(), [&](int number, const SheetRow& row) {
            // exchange returns the old value and leaves false behind: the first call is skipped as
            // the headers, and all later ones are converted.
            if (std::exchange(header, false))
                return true;
            ImportedRow converted = ConvertRow(k, chosen, number, row, today);
            if (!converted.blank)
                rows.append(std::move(converted));
            // Blank rows do not use up the limit. With 200, reading goes on until 200 rows with
            // content are held, however many empty ones lie between them.
            return limit <= 0 || rows.size() < limit;
        });
    } catch (const SheetReadError& error) {
        MessageBox::warning(this, error.message());
        return false;
    }
    return true;
}

// The rows as the cards will hold them: one column for each field a column fills.
void TfrmImporta::showPreview() {
    QList<ImportedRow> rows;
    // Done before the conversion, so a failed read does not leave the cells of an earlier mapping
    // on screen.
    tblAnteprima->clear();
    if (!convertAll(rows, kPreviewRows))
        return;
    const ImportKind k = kind();
    const QList<int> chosen = targets();
    QList<int> fields;
    for (const int target : chosen) {
        // Surname and given name share field 0, so they give one preview column between them.
        // Targets Surname, GivenName, 5, Ignore become the fields 0 and 5. Ignore is tested on the
        // target itself, before the field is added, and a field filled by several columns is
        // listed once.
        const int field = target == ImportTarget::Surname || target == ImportTarget::GivenName ? 0 : target;
        if (target != ImportTarget::Ignore && !fields.contains(field))
            fields.append(field);
    }
    QStringList titles;
    for (const int field : fields)
        titles.append(ImportTargetLabel(k, field));
    tblAnteprima->setColumnCount(int(fields.size()));
    tblAnteprima->setHorizontalHeaderLabels(titles);
    tblAnteprima->setRowCount(int(rows.size()));
    int withProblems = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const ImportedRow& row = rows[r];
        tblAnteprima->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.rowNumber)));
        for (int c = 0; c < fields.size(); ++c) {
            // The text is read back from the card's own bytes rather than taken from the file, so
            // the preview shows what the card really holds after conversion.
            const QString text =
                k == ImportKind::Shooters
                    ? TSchedaTiratore::fromBytes(row.card()).text(ShooterLayout::Field(fields[c]))
                    : TSchedaArma::fromBytes(row.card()).text(WeaponLayout::Field(fields[c]));
            tblAnteprima->setItem(r, c, new QTableWidgetItem(text));
        }
        // Adds 1 for a row with problems, however many of its cells have one: the message below
        // counts rows, not cells.
        withProblems += !row.problems.isEmpty();
        for (const CellProblem& problem : row.problems) {
            const int c = int(fields.indexOf(chosen.value(problem.column)));
            // A target that is not among the preview fields gives -1, and item() would return null
            // for that column.
            if (c < 0)
                continue;
            // The loop above has put an item in every column of this row, so this one exists.
            QTableWidgetItem* item = tblAnteprima->item(r, c);
            item->setBackground(kProblemColour);
            item->setToolTip(problem.reason);
            item->setText(QStringLiteral("⚠ ") + problem.reason);
        }
    }
    lblProblemi->setText(
        withProblems == 0
            ? QString()
            : QStringLiteral("Righe con celle illeggibili nell'anteprima: %1.").arg(withProblems));
    // A file with headers alone, or with only blank rows after them, leaves nothing to import.
    cmdImporta->setEnabled(!rows.isEmpty());
}

// Each step can end the import: a file that cannot be read, a plan that fails, a refused
// confirmation, or an error or cancellation during the run. The archive is written by RunImport,
// after the user has answered about the duplicates.
void TfrmImporta::cmdImportaClick() {
    // Kept before anything can fail or be refused, so the mapping comes back the next time these
    // headers are read for this archive.
    RememberTargets(kind(), m_headers, targets());
    QList<ImportedRow> rows;
    // Reads the file again without a limit, because the preview holds at most kPreviewRows rows.
    if (!convertAll(rows, 0))
        return;
    ImportPlan plan;
    try {
        plan = PlanImport(kind(), std::move(rows));
    } catch (const std::exception&) {
        MessageBox::error(this, ArchiveAccessMessage());
        return;
    }
    // Counts the planned rows that repeat a card; with none there is nothing to ask, and the
    // import starts straight away.
    int duplicates = 0;
    for (const PlannedRow& row : plan.rows)
        duplicates += row.duplicate();
    if (duplicates > 0 &&
        !MessageBox::confirm(
            this, QStringLiteral("%1 righe ripetono una scheda già in archivio o una riga precedente "
                                 "(scelta: %2). Procedere con l'importazione?")
                      .arg(duplicates)
                      .arg(cboDuplicati->currentText().toLower())))
        return;
    ImportOutcome outcome;
    try {
        // Lives only inside the try block, so the progress window is gone before any message below
        // appears, after an error as well as after success.
        WorkProgress progress(this, QStringLiteral("Importazione in corso..."), int(plan.rows.size()), true);
        outcome =
            RunImport(plan, DuplicateChoice(cboDuplicati->currentData().toInt()),
                      ProblemChoice(cboCelle->currentData().toInt()), Clock::now(), [&](int done, int total) {
                          // The total reported by the import replaces the number of planned rows
                          // given at the start, so the bar follows the work as RunImport counts
                          // it.
                          progress.setTotal(total);
                          progress.step(done);
                          // False asks RunImport to stop.
                          return !progress.cancelled();
                      });
    } catch (const ImportError& error) {
        // Cancelling arrives as an ImportError too; it is the user's own choice, so it is told as
        // information and not as an error.
        if (error.cancelled())
            MessageBox::information(this, error.message());
        else
            MessageBox::error(this, error.message());
        return;
    }
    // Sent before the messages, so listeners hear of the change whatever the user answers about
    // the discarded rows.
    emit archiveChanged();
    if (outcome.discarded.isEmpty()) {
        MessageBox::information(this, OutcomeText(outcome) + u'.');
        return;
    }
    if (!MessageBox::confirm(this,
                             OutcomeText(outcome) +
                                 QStringLiteral(".\r\n\r\nSalvare l'elenco delle righe scartate, con il "
                                                "motivo, in un foglio di calcolo?")))
        return;
    // Proposes the folder of the imported file: for a source in /dati/soci.csv the suggestion is
    // /dati/Righe_scartate.xlsx.
    const QString path = FileDialog::getSaveFileName(
        this, QStringLiteral("Righe scartate"), QStringLiteral("Cartella di lavoro di Excel (*.xlsx)"),
        QDir(QFileInfo(m_path).absolutePath()).filePath(QStringLiteral("Righe_scartate.xlsx")),
        QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    // The import is already finished, so a failure here loses only the list of discarded rows.
    try {
        SaveDiscardedRows(path, outcome.discarded);
    } catch (const std::exception&) {
        MessageBox::error(this, QStringLiteral("Non è stato possibile salvare le righe scartate."));
    }
}
