#include "shooters/frmtiratori.h"

#include "archive/archives.h"
#include "common/fieldkit.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/textrules.h"
#include "shooters/tiratoriview.h"
#include "tools/frmcalendario.h"
#include "tools/photobox.h"
#include "tools/photofiles.h"
#include "tools/toolwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
using F = TSchedaTiratore;

QString emptyArchiveMessage() {
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

// The fields a card cannot be stored without, in the order they are checked.
struct Mandatory {
    F::Field field;
    const char* message;
};
constexpr Mandatory MandatoryFields[] = {
    {F::Tiratore, "Attenzione: per salvare la scheda è necessario indicare cognome e nome del tiratore."},
    {F::Sesso, "Attenzione: per salvare la scheda è necessario indicare il sesso del tiratore (M o F)."},
    {F::Studio, "Attenzione: per salvare la scheda è necessario indicare la data di scadenza del certificato "
                "medico."},
    {F::Tessera,
     "Attenzione: per salvare la scheda è necessario indicare il numero di tessera del tiratore."},
    {F::Quota, "Attenzione: per salvare la scheda è necessario indicare la quota versata dal tiratore."},
    {F::InizioTes,
     "Attenzione: per salvare la scheda è necessario indicare la data di rilascio della tessera."},
    {F::FineTes,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della tessera."},
};
} // namespace

TfrmTiratori::TfrmTiratori(QWidget* parent) : QWidget(parent), m_view(std::make_unique<TiratoriView>()) {
    setObjectName(QStringLiteral("TfrmTiratori"));
    setWindowTitle(QStringLiteral(" Radavadi - Anagrafica Tiratori"));
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);

    TiratoriView& v = *m_view;
    BuildTiratoriView(this, v);
    ApplyShooterFieldRules(v, [this](QLineEdit* field, const QString& tag) { openDatePicker(field, tag); });
    auto* statusLine = new FieldKit::StatusLine(v.panInfo);
    AddShooterHints(*statusLine, v);
    v.panInfo->setText(QStringLiteral("Pronto per archiviare una nuova scheda..."));

    connect(v.cmdNuovo, &QToolButton::clicked, this, &TfrmTiratori::ClearCard);
    connect(v.cmdPrimo, &QToolButton::clicked, this, &TfrmTiratori::cmdPrimoClick);
    connect(v.cmdIndietro, &QToolButton::clicked, this, &TfrmTiratori::cmdIndietroClick);
    connect(v.cmdAvanti, &QToolButton::clicked, this, &TfrmTiratori::cmdAvantiClick);
    connect(v.cmdUltimo, &QToolButton::clicked, this, &TfrmTiratori::cmdUltimoClick);
    connect(v.cmdDuplica, &QToolButton::clicked, this, &TfrmTiratori::cmdDuplicaClick);
    connect(v.cmdSalva, &QToolButton::clicked, this, &TfrmTiratori::cmdSalvaClick);
    connect(v.cmdEsci, &QToolButton::clicked, this, &QWidget::close);
    connectOtherScreens();
    ClearCard();
}

TfrmTiratori::~TfrmTiratori() = default;

void TfrmTiratori::ShowCard(int number, const TSchedaTiratore& card) {
    TiratoriView& v = *m_view;
    for (const ShooterFieldInfo& info : ShooterFields())
        v.edit(info.field)->setText(card.text(info.field));
    for (int i = 0; i < TiratoriView::HiddenCount; ++i)
        v.hidden[i]->setText(card.text(F::Field(F::File01 + i)));
    v.lblPosizione->setText(QString::number(number));
    LoadShooterPhoto(*v.imgFoto, v.lblPosizione->text());
}

void TfrmTiratori::ClearCard() {
    TiratoriView& v = *m_view;
    for (QLineEdit* field : v.edits)
        field->clear();
    v.edit(F::Quota)->setText(QStringLiteral("0,00"));
    for (QLabel* label : v.hidden)
        label->clear();
    v.imgFoto->showBlank();
    v.lblPosizione->clear();
    v.edit(F::Tiratore)->setFocus();
}

TSchedaTiratore TfrmTiratori::cardOnScreen() const {
    const TiratoriView& v = *m_view;
    TSchedaTiratore card;
    for (const ShooterFieldInfo& info : ShooterFields())
        card.setText(info.field, v.edit(info.field)->text());
    for (int i = 0; i < TiratoriView::HiddenCount; ++i)
        card.setText(F::Field(F::File01 + i), v.hidden[i]->text());
    return card;
}

QImage TfrmTiratori::photoOnScreen() const {
    return m_view->imgFoto->picture();
}

int TfrmTiratori::position() const {
    bool ok = false;
    const int number = Trim(m_view->lblPosizione->text()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

void TfrmTiratori::showStoredCard(const std::function<int(int count)>& pick, bool emptyClearsPosition) {
    try {
        ShooterArchive archive;
        archive.Open();
        const int count = archive.Count();
        if (count == 0) {
            archive.Close();
            if (emptyClearsPosition)
                m_view->lblPosizione->clear();
            MessageBox::information(this, emptyArchiveMessage());
            return;
        }
        const int number = pick(count);
        if (number == 0)
            return;
        const TSchedaTiratore card = archive.Read(number);
        archive.Close();
        ShowCard(number, card);
    } catch (const std::exception&) {
        MessageBox::error(this, ArchiveAccessMessage());
    }
}

void TfrmTiratori::cmdPrimoClick() {
    showStoredCard([](int) { return 1; });
}

void TfrmTiratori::cmdUltimoClick() {
    showStoredCard([](int count) { return count; });
}

void TfrmTiratori::cmdAvantiClick() {
    const int n = position();
    showStoredCard([n](int count) { return n == 0 ? 1 : n < count ? n + 1 : 0; }, true);
}

void TfrmTiratori::cmdIndietroClick() {
    // On the first card there is nothing before it: the archive is not even looked at.
    if (Trim(m_view->lblPosizione->text()) == QLatin1String("1"))
        return;
    const int n = position();
    showStoredCard([n](int) { return n <= 2 ? 1 : n - 1; });
}

void TfrmTiratori::cmdDuplicaClick() {
    TiratoriView& v = *m_view;
    if (Trim(v.lblPosizione->text()).isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                                 "soltanto dopo che questa è stata inserita in archivio."));
        return;
    }
    // The fields stay: the next save appends them as a new card, without photo or attachments.
    for (QLabel* label : v.hidden)
        label->clear();
    v.lblPosizione->clear();
    v.imgFoto->showBlank();
    v.edit(F::Tiratore)->setFocus();
    MessageBox::information(this,
                            QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                           "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                           "scheda in archivio."));
}

void TfrmTiratori::cmdSalvaClick() {
    TiratoriView& v = *m_view;
    v.btnFocus->setFocus(); // the field being typed is left first (the fee gets its money text)
    for (const Mandatory& required : MandatoryFields) {
        QLineEdit* field = v.edit(required.field);
        if (Trim(field->text()).isEmpty()) {
            MessageBox::warning(this, QString::fromUtf8(required.message));
            field->setFocus();
            return;
        }
    }
    try {
        ShooterArchive archive;
        archive.Open();
        const TSchedaTiratore card = cardOnScreen();
        const bool stored = !Trim(v.lblPosizione->text()).isEmpty();
        int number = position();
        if (stored)
            archive.Write(number, card); // a number that is no card's fails here, and nothing is written
        else
            number = archive.Append(card);
        v.lblPosizione->setText(QString::number(number));
        archive.Close();
        SaveShooterPhoto(*v.imgFoto, v.lblPosizione->text());
        MessageBox::information(this,
                                stored ? QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                        "state salvate in archivio.")
                                       : QStringLiteral("La scheda corrente è stata inserita in archivio."));
    } catch (const std::exception&) {
        MessageBox::error(this, ArchiveAccessMessage());
    }
}

void TfrmTiratori::openDatePicker(QLineEdit* field, const QString& tag) {
    const TiratoriView& v = *m_view;
    auto into = [](QLineEdit* target) { return [target](const QString& date) { target->setText(date); }; };
    TfrmCalendario picker(this, tag,
                          {into(v.edit(F::Studio)), into(v.edit(F::InizioTes)), into(v.edit(F::FineTes)),
                           into(v.edit(F::InizioPor)), into(v.edit(F::FinePor))});
    Modal::exec(picker);
    field->setFocus();
}

void TfrmTiratori::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing by the program starts on a new card; the system showing the window again
    // (after a minimise, say) keeps what is typed.
    if (!event->spontaneous())
        ClearCard();
}

void TfrmTiratori::closeEvent(QCloseEvent* event) {
    emit closed(); // the start menu is shown before this window goes
    QWidget::closeEvent(event);
}

void TfrmTiratori::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}
