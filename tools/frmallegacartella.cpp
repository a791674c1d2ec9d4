#include "tools/frmallegacartella.h"

#include "ui_frmallegacartella.h"

#include "common/textrules.h"
#include "kit/desktop.h"
#include "kit/dialogs.h"
#include "kit/fieldkit.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/toolwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace {
const QString kDialogTitle = QStringLiteral("Selezionare il file da allegare:");
// Every file, also one without an extension.
const QString kDialogFilter = QStringLiteral("Tutti i file (*)");

bool sameFile(const QString& a, const QString& b) {
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}
} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner, const QString& tag, const AttachmentRows& current,
                                       AttachmentApply applyToShooterEditor,
                                       AttachmentApply applyToWeaponEditor)
    : QDialog(owner), m_ui(std::make_unique<Ui::TfrmAllegaCartella>()),
      m_applyToShooterEditor(std::move(applyToShooterEditor)),
      m_applyToWeaponEditor(std::move(applyToWeaponEditor)) {
    m_ui->setupUi(this);
    Modal::makeFixedWindow(*this, QSize(634, 534));
    m_ui->lblMemory->setText(tag);
    m_ui->lblMemory->hide();
    m_ui->imgBanner->setPixmap(
        SvgPixmap(QStringLiteral(":/tools/allegati_banner.svg"), QSize(610, 72), this));

    m_rows = {
        Row{m_ui->txtFile01, m_ui->txtDesc01, m_ui->imgCancella01, m_ui->btnSfoglia01, m_ui->btnApri01},
        Row{m_ui->txtFile02, m_ui->txtDesc02, m_ui->imgCancella02, m_ui->btnSfoglia02, m_ui->btnApri02},
        Row{m_ui->txtFile03, m_ui->txtDesc03, m_ui->imgCancella03, m_ui->btnSfoglia03, m_ui->btnApri03}};
    const QIcon clearIcon(QStringLiteral(":/tools/cancella.svg"));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // "Apri" follows the name, whoever changes it.
        connect(row.file, &QLineEdit::textChanged, row.open,
                [open = row.open](const QString& name) { open->setEnabled(!Trim(name).isEmpty()); });
        row.file->setText(current.file[i]);
        row.desc->setText(current.desc[i]);
        row.clear->setIcon(clearIcon);
        FieldKit::setColours(row.file, FieldKit::White);
        FieldKit::setColours(row.desc, FieldKit::White);
        connect(row.clear, &QToolButton::clicked, row.file, &QLineEdit::clear);
        connect(row.browse, &QPushButton::clicked, this, [this, row] { btnSfogliaClick(row); });
        connect(row.open, &QPushButton::clicked, this, [this, row] { btnApriClick(row); });
    }
    connect(m_ui->btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAllegaCartella::~TfrmAllegaCartella() = default;

void TfrmAllegaCartella::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}

void TfrmAllegaCartella::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void TfrmAllegaCartella::btnSfogliaClick(const Row& row) {
    const QString source = FileDialog::getOpenFileName(this, kDialogTitle, kDialogFilter);
    if (source.isEmpty())
        return;
    const QString name = QFileInfo(source).fileName();
    row.file->setText(name);

    // From here on every failure is silent: the row keeps the name.
    const QString folder = AttachmentFolder();
    if (!QDir().mkpath(folder))
        return;
    const QString target = QDir(folder).filePath(name);
    // A file picked from the attachments folder itself is already in place; copying it over
    // itself would only risk it.
    if (sameFile(source, target))
        return;
    if (QFileInfo::exists(target) &&
        !MessageBox::confirm(this,
                             QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente "
                                            "un file con lo stesso nome.\r\n\r\n"
                                            "Si vuole sovrascrivere il file esistente?")))
        return;
    CopyFileReplacing(source, target);
}

void TfrmAllegaCartella::btnApriClick(const Row& row) {
    // A name that is not a bare file name never becomes a path outside the folder.
    const QString path = AttachmentFilePath(Trim(row.file->text()));
    if (path.isEmpty())
        return;
    TMisc::Open(QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'));
}

AttachmentRows TfrmAllegaCartella::trimmedRows() const {
    AttachmentRows rows;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        rows.file[i] = Trim(m_rows[i].file->text());
        rows.desc[i] = Trim(m_rows[i].desc->text());
    }
    return rows;
}

void TfrmAllegaCartella::btnApplicaClick() {
    const QString tag = Trim(m_ui->lblMemory->text());
    const AttachmentApply* apply = nullptr;
    if (tag == u"tiratori")
        apply = &m_applyToShooterEditor;
    else if (tag == u"armi")
        apply = &m_applyToWeaponEditor;
    else
        return; // a caller this screen does not know: nothing is handed back, the screen stays
    if (*apply)
        (*apply)(trimmedRows());
    accept();
}
