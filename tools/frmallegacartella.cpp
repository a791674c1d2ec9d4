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
#include <QLabel>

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
                                       AttachmentApply applyToWeaponEditor, int cardNumber)
    : QDialog(owner), m_ui(std::make_unique<Ui::TfrmAllegaCartella>()),
      m_applyToShooterEditor(std::move(applyToShooterEditor)),
      m_applyToWeaponEditor(std::move(applyToWeaponEditor)), m_cardNumber(cardNumber) {
    m_ui->setupUi(this);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblAvviso"));
    m_note->setWordWrap(true);
    m_ui->layoutButtons->insertWidget(1, m_note, 1);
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
    const QString original = QFileInfo(source).fileName();
    // The name the card can hold exactly, so that the stored name always finds the copied file.
    const QString name = StoredAttachmentName(original);
    const QString previous = row.file->text();
    row.file->setText(name);
    m_note->clear();

    // From here on every failure is silent: the row keeps the name.
    const QString folder = AttachmentFolder();
    if (!QDir().mkpath(folder))
        return;
    const QDir attachments(folder);
    const QString target = attachments.filePath(name);
    // A file picked from the attachments folder itself is already in place; copying it over
    // itself would only risk it.
    if (sameFile(source, target))
        return;
    if (!QFileInfo::exists(target)) {
        if (CopyFileReplacing(source, target) && name != original)
            m_note->setText(QStringLiteral("Il nome del file non può essere memorizzato così com'è: "
                                           "il file è stato allegato come \"") +
                            name + QStringLiteral("\"."));
        return;
    }
    // The same document is already there: it is simply linked.
    if (SameFileContent(source, target))
        return;

    // The folder is shared by every card of both archives: a document another card names is never
    // replaced. When the archives cannot be read, every name counts as taken.
    QSet<QString> others;
    const bool known = AttachmentNamesOfOtherCards(Trim(m_ui->lblMemory->text()), m_cardNumber, &others);
    const bool namedElsewhere = !known || others.contains(name);
    auto copyUnderFreeName = [&](const QString& why) {
        const QString free = FreeAttachmentName(name, others);
        row.file->setText(free);
        if (CopyFileReplacing(source, attachments.filePath(free)))
            m_note->setText(why + QStringLiteral(" il file è stato allegato come \"") + free +
                            QStringLiteral("\"."));
    };
    if (name != original) {
        // The user chose another name than this one: nothing of the folder is theirs to replace.
        copyUnderFreeName(QStringLiteral("Il nome del file non può essere memorizzato così com'è e "
                                         "nella cartella è già presente un altro file con quel nome:"));
        return;
    }
    if (MessageBox::confirm(this,
                            QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente "
                                           "un file con lo stesso nome.\r\n\r\n"
                                           "Si vuole sovrascrivere il file esistente?"))) {
        if (!namedElsewhere)
            CopyFileReplacing(source, target);
        else
            copyUnderFreeName(QStringLiteral("Il file esistente è allegato a un'altra scheda e non è "
                                             "stato sostituito:"));
        return;
    }
    // No: the row links the existing file, unless it is another card's document.
    if (namedElsewhere) {
        row.file->setText(previous);
        m_note->setText(QStringLiteral("Il file esistente è allegato a un'altra scheda: "
                                       "il documento scelto non è stato allegato."));
    }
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
