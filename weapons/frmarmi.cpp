#include "weapons/frmarmi.h"

#include "archive/archives.h"
#include "common/fieldkit.h"
#include "common/messagebox.h"
#include "common/textrules.h"
#include "tools/photobox.h"
#include "tools/photofiles.h"
#include "weapons/weaponfields.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

QString noCardsMessage() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

// The fields a card cannot be saved without, in the order they are checked.
struct RequiredField {
    TSchedaArma::Field field;
    const char* message;
};
const RequiredField RequiredFields[] = {
    {TSchedaArma::Munizioni, "Attenzione: per salvare la scheda \u00E8 necessario indicare il tipo di arma."},
    {TSchedaArma::Arma,
     "Attenzione: per salvare la scheda \u00E8 necessario indicare la marca e il modello dell'arma."},
    {TSchedaArma::Calibro,
     "Attenzione: per salvare la scheda \u00E8 necessario indicare il calibro dell'arma."},
    {TSchedaArma::Proprietario,
     "Attenzione: per salvare la scheda \u00E8 necessario indicare il proprietario dell'arma."},
    {TSchedaArma::Prezzo,
     "Attenzione: per salvare la scheda \u00E8 necessario indicare il valore dell'arma."},
};

} // namespace

TfrmArmi::TfrmArmi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmArmi"));
    setWindowTitle(QStringLiteral(" Radavadi - Schedario Armi"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);

    BuildWeaponView(this, v);
    ApplyWeaponFieldRules(v);
    m_statusLine = new FieldKit::StatusLine(v.panInfo);
    AddWeaponHints(*m_statusLine, v);
    v.panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));
    connectCommands();
    ClearCard();
}

void TfrmArmi::connectCommands() {
    connect(v.cmdNuovo, &QToolButton::clicked, this, &TfrmArmi::ClearCard);
    connect(v.cmdDuplica, &QToolButton::clicked, this, &TfrmArmi::cmdDuplicaClick);
    connect(v.cmdSalva, &QToolButton::clicked, this, &TfrmArmi::cmdSalvaClick);
    connect(v.cmdPrimo, &QToolButton::clicked, this, [this] { browse(Browse::First); });
    connect(v.cmdIndietro, &QToolButton::clicked, this, [this] { browse(Browse::Previous); });
    connect(v.cmdAvanti, &QToolButton::clicked, this, [this] { browse(Browse::Next); });
    connect(v.cmdUltimo, &QToolButton::clicked, this, [this] { browse(Browse::Last); });
    connect(v.cmdEsci, &QToolButton::clicked, this, &QWidget::close);
    connectScreens();
}

void TfrmArmi::ShowCard(int number, const TSchedaArma& card) {
    for (int field = 0; field < WeaponView::EditCount; ++field)
        v.edits[field]->setText(card.text(TSchedaArma::Field(field)));
    // A damaged mark, neither "Sì" nor "No", leaves the box as it was.
    const QString mark = card.text(TSchedaArma::Segnala);
    if (mark == ForSaleYes())
        v.chkSegnala->setChecked(true);
    else if (mark == ForSaleNo())
        v.chkSegnala->setChecked(false);
    for (int i = 0; i < WeaponView::HiddenCount; ++i)
        v.hidden[i]->setText(card.text(TSchedaArma::Field(TSchedaArma::File01 + i)));
    v.lblPosizione->setText(QString::number(number));
    LoadWeaponPhoto(*v.imgFoto, v.lblPosizione->text());
}

void TfrmArmi::ClearCard() {
    for (QLineEdit* edit : v.edits)
        edit->clear();
    v.edit(TSchedaArma::Prezzo)->setText(QStringLiteral("0,00"));
    v.chkSegnala->setChecked(false);
    for (QLabel* label : v.hidden)
        label->clear();
    v.imgFoto->showBlank();
    v.lblPosizione->clear();
    v.edit(TSchedaArma::Munizioni)->setFocus();
}

TSchedaArma TfrmArmi::cardOnScreen() const {
    TSchedaArma card;
    for (int field = 0; field < WeaponView::EditCount; ++field)
        card.setText(TSchedaArma::Field(field), v.edits[field]->text());
    card.setText(TSchedaArma::Segnala, v.chkSegnala->isChecked() ? ForSaleYes() : ForSaleNo());
    for (int i = 0; i < WeaponView::HiddenCount; ++i)
        card.setText(TSchedaArma::Field(TSchedaArma::File01 + i), v.hidden[i]->text());
    return card;
}

QImage TfrmArmi::photoOnScreen() const {
    return v.imgFoto->picture();
}

void TfrmArmi::setOwner(const TSchedaTiratore& shooter) {
    v.edit(TSchedaArma::Proprietario)->setText(shooter.text(TSchedaTiratore::Tiratore));
    v.edit(TSchedaArma::CodFisc)->setText(shooter.text(TSchedaTiratore::CodFisc));
    v.edit(TSchedaArma::Recapito)->setText(shooter.text(TSchedaTiratore::Cel));
}

void TfrmArmi::browse(Browse step) {
    try {
        WeaponArchive archive;
        archive.Open();
        const BrowseOutcome outcome = BrowseArchive(step, v.lblPosizione->text(), archive.Count());
        if (outcome.show > 0) {
            const TSchedaArma card = archive.Read(outcome.show);
            archive.Close();
            ShowCard(outcome.show, card);
            return;
        }
        archive.Close();
        if (outcome.clearPosition)
            v.lblPosizione->clear();
        if (outcome.reportEmpty)
            MessageBox::information(this, noCardsMessage());
    } catch (const std::exception&) {
        MessageBox::error(this, ArchiveAccessMessage());
    }
}

void TfrmArmi::cmdDuplicaClick() {
    if (Trim(v.lblPosizione->text()).isEmpty()) {
        MessageBox::warning(this,
                            QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire "
                                           "soltanto dopo che questa \u00E8 stata inserita in archivio."));
        return;
    }
    for (QLabel* label : v.hidden)
        label->clear();
    v.lblPosizione->clear();
    v.imgFoto->showBlank();
    v.edit(TSchedaArma::Arma)->setFocus();
    MessageBox::information(this,
                            QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                           "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                           "scheda in archivio."));
}

bool TfrmArmi::requiredFieldsPresent() {
    for (const RequiredField& required : RequiredFields) {
        QLineEdit* edit = v.edit(required.field);
        if (Trim(edit->text()).isEmpty()) {
            MessageBox::warning(this, QString::fromUtf8(required.message));
            edit->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmArmi::cmdSalvaClick() {
    // Leaving the field being edited runs its leave handling first: a price just typed is already
    // a money text when it is read.
    v.btnFocus->setFocus();
    if (!requiredFieldsPresent())
        return;
    const TSchedaArma card = cardOnScreen();
    const QString position = Trim(v.lblPosizione->text());
    const bool stored = !position.isEmpty();
    int number = 0;
    try {
        WeaponArchive archive;
        archive.Open();
        if (stored) {
            number = position.toInt();
            archive.Write(number, card);
        } else {
            number = archive.Append(card);
        }
        archive.Close();
    } catch (const std::exception&) {
        MessageBox::error(this, ArchiveAccessMessage());
        return;
    }
    v.lblPosizione->setText(QString::number(number));
    SaveWeaponPhoto(*v.imgFoto, v.lblPosizione->text());
    MessageBox::information(this,
                            stored ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state "
                                                    "salvate in archivio.")
                                   : QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
}

void TfrmArmi::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing starts on a new, empty card; coming back from minimised keeps the card.
    if (!event->spontaneous())
        ClearCard();
}

void TfrmArmi::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

void TfrmArmi::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x46, 0x82, 0xB4));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}
