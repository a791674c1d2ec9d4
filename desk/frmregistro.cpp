/*
 * Runs the desk's attendance register: the operator finds a shooter or describes a guest, records
 * entries and exits, and corrects or cancels an entry. A search sets m_chosen, a position in
 * m_cards; whoFields and visitFields turn the form into key and value pairs, and append writes
 * them to m_register and rereads who is present. m_correcting, 0 outside a correction, holds the
 * number of the entry being corrected and decides what btnIngressoClick records. A file watcher
 * and a timer reread cards and present list when the files change, so positions and pointers into
 * them are short-lived.
 */
#include "desk/frmregistro.h"

#include "archive/archives.h"
#include "archive/recordfile.h"
#include "common/clock.h"
#include "common/programfolder.h"
#include "common/programsettings.h"
#include "common/textrules.h"
#include "core/desk/registerfields.h"
#include "desk/reasondialog.h"
#include "desk/registroview.h"
#include "deskoutputs/deskoutputs.h"
#include "kit/listpictures.h"
#include "kit/messagebox.h"
#include "kit/modal.h"
#include "kit/photobox.h"
#include "kit/photos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace F = RegisterFields;

namespace {
// How often the screen looks at the register and the archives when no change was announced (a
// shared folder on the network may announce nothing).
constexpr int kPollMs = 3000;
constexpr int kCandidatesShown = 50;

const QString kWriteRights = QStringLiteral(
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

const QString kLanesKey = QStringLiteral("Registro/Postazioni");
const QString kDisciplinesKey = QStringLiteral("Registro/Discipline");
const QStringList kDefaultDisciplines{QStringLiteral("Pistola"), QStringLiteral("Carabina"),
                                      QStringLiteral("Fucile"), QStringLiteral("Tiro dinamico")};

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A date typed in a field: empty, or a valid dd/mm/yyyy date.
bool dateTyped(const QLineEdit* field) {
    const StoredDay day = DayFromText(Trim(field->text()));
    return day.empty() || day.valid();
}

QString candidateLine(const ShooterFacts& shooter) {
    QString line = shooter.name;
    if (!shooter.card.isEmpty())
        line += QStringLiteral(" - Tessera n. ") + shooter.card;
    if (!shooter.fiscalCode.isEmpty())
        line += QStringLiteral(" - ") + shooter.fiscalCode;
    return line;
}

// The register stores this very text for a ticked weapon, and loadForCorrection compares it to
// tick the box again, so new wording would not match entries already recorded.
QString weaponLine(const WeaponFacts& weapon) {
    return weapon.serial.isEmpty() ? weapon.weapon
                                   : weapon.weapon + QStringLiteral(" - matr. ") + weapon.serial;
}

// A fingerprint of the two archives, size and modification time of each, such as
// "1024/1700000000000;2048/1700000000500;". The time catches a rewrite that leaves the length
// unchanged.
QString archiveState() {
    QString state;
    for (const char* name : {ShooterLayout::FileName, WeaponLayout::FileName}) {
        const QFileInfo file(ProgramFolder::file(QLatin1String(name)));
        state += QString::number(file.size()) + u'/' +
                 QString::number(file.lastModified().toMSecsSinceEpoch()) + u';';
    }
    return state;
}

// Two hexadecimal digits for each byte: the bytes 10 and 255 read "0AFF".
QString chainValue(const QByteArray& hash) {
    return QString::fromLatin1(hash.toHex().toUpper());
}
} // namespace

// The view is built first because everything after it uses its widgets, and the register is opened
// before refreshPresent, which does nothing while m_registerOpen is false. A register that fails
// to open does not stop the screen: reportTailOnce tells the user once the window is up.
TfrmRegistro::TfrmRegistro(QWidget* owner) : QDialog(owner), m_view(std::make_unique<RegistroView>()) {
    setObjectName(QStringLiteral("TfrmRegistro"));
    setWindowTitle(QStringLiteral(" Registro presenze"));
    setModal(true);
    PaintScreenGradient(this);
    RegistroView& v = *m_view;
    v.build(*this);

    // Item 0 is a blank choice, which visitFields leaves out of the entry and rememberChoice skips
    // when it stores the list.
    v.cboPostazione->addItem(QString());
    v.cboPostazione->addItems(ProgramSettings::value(kLanesKey).toStringList());
    v.cboDisciplina->addItem(QString());
    v.cboDisciplina->addItems(ProgramSettings::value(kDisciplinesKey, kDefaultDisciplines).toStringList());

    // textEdited comes from typing, not from setText, so chooseShooter and loadForCorrection can
    // put a name in the box without opening the candidates again.
    connect(v.txtCerca, &QLineEdit::textEdited, this, &TfrmRegistro::searchEdited);
    v.txtCerca->installEventFilter(this);
    v.lstCandidati->installEventFilter(this);
    connect(v.lstCandidati, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseShooter(item->data(Qt::UserRole).toInt()); });
    connect(v.chkOspite, &QCheckBox::toggled, this, &TfrmRegistro::setGuest);
    connect(v.btnIngresso, &QPushButton::clicked, this, &TfrmRegistro::btnIngressoClick);
    connect(v.btnUscita, &QPushButton::clicked, this, &TfrmRegistro::btnUscitaClick);
    connect(v.btnCorreggi, &QPushButton::clicked, this, &TfrmRegistro::btnCorreggiClick);
    connect(v.btnAnnullaIngresso, &QPushButton::clicked, this, &TfrmRegistro::btnAnnullaIngressoClick);
    connect(v.btnVerifica, &QPushButton::clicked, this, &TfrmRegistro::btnVerificaClick);
    connect(v.btnStampaRegistro, &QPushButton::clicked, this, [this] { PrintRegister(this); });
    connect(v.btnEsportaRegistro, &QPushButton::clicked, this, [this] { ExportRegister(this); });
    connect(v.btnGrafici, &QPushButton::clicked, this, [this] { ShowAttendanceCharts(this); });
    connect(v.btnTesseraQR, &QPushButton::clicked, this, [this] {
        QList<qint64> chosen;
        if (m_chosen >= 0)
            chosen.append(m_cards.shooters[m_chosen].number);
        PrintMembershipCards(this, chosen);
    });
    connect(v.btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    try {
        m_register.Open();
        m_registerOpen = true;
    } catch (const ArchiveError&) {
        m_registerOpen = false;
    }
    reloadCards();
    refreshPresent();
    buildWatchers();
    clearShooter();
}

// Defined here because deleting what m_view owns needs the complete RegistroView type.
TfrmRegistro::~TfrmRegistro() = default;

// The dialog lives on the stack, so Modal::exec has to last until the desk is closed; the watcher
// and the timer are its children and go with it.
void TfrmRegistro::open(QWidget* owner) {
    TfrmRegistro desk(owner);
    desk.setWindowState(desk.windowState() | Qt::WindowMaximized);
    Modal::exec(desk);
}

// The watcher reacts at once where the system announces changes, and the timer catches the rest.
// For the archives both compare with the state noted at the last read, so several announcements of
// one write cause one reload.
void TfrmRegistro::buildWatchers() {
    m_watcher = new QFileSystemWatcher(this);
    for (const QString& path :
         {m_register.path(), ProgramFolder::file(QLatin1String(ShooterLayout::FileName)),
          ProgramFolder::file(QLatin1String(WeaponLayout::FileName))}) {
        if (QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        // A file replaced rather than written in place leaves the watch: take it again.
        if (!m_watcher->files().contains(path) && QFileInfo::exists(path))
            m_watcher->addPath(path);
        if (path == m_register.path())
            refreshPresent();
        else if (archiveState() != m_archiveState)
            reloadCards();
    });
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        // The register is judged by its size alone, against the figure refreshPresent noted.
        if (QFileInfo(m_register.path()).size() != m_registerSize)
            refreshPresent();
        if (archiveState() != m_archiveState)
            reloadCards();
    });
    m_poll->start();
}

void TfrmRegistro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_view->txtCerca->setFocus();
    // The zero delay lets the window finish showing before a message box opens over it.
    if (!m_tailReported)
        QTimer::singleShot(0, this, &TfrmRegistro::reportTailOnce);
}

void TfrmRegistro::reportNoAccess() {
    MessageBox::error(this, QStringLiteral("Attenzione: il sistema non permette di accedere al registro "
                                           "presenze.\n\n") +
                                kWriteRights);
}

// Tells what opening the register found. If it did not open there is no tail to speak of and the
// report ends; otherwise an empty path and entry number 0 mean nothing to tell, and both messages
// can follow one another.
void TfrmRegistro::reportTailOnce() {
    if (m_tailReported)
        return;
    // Set before the first message box, whose event loop could run a second queued call.
    m_tailReported = true;
    if (!m_registerOpen) {
        reportNoAccess();
        return;
    }
    if (const QString aside = m_register.tornTailSetAside(); !aside.isEmpty())
        MessageBox::information(
            this, QStringLiteral("L'ultima registrazione del registro presenze era incompleta "
                                 "(una scrittura interrotta) ed è stata messa da parte nel file "
                                 "\"%1\".")
                      .arg(QFileInfo(aside).fileName()));
    if (const quint64 altered = m_register.tailAlteredAt(); altered != 0)
        MessageBox::warning(this,
                            QStringLiteral("Attenzione: la registrazione n. %1 del registro presenze risulta "
                                           "alterata. Usare \"Verifica registro\" per il controllo completo.")
                                .arg(altered));
}

void TfrmRegistro::keyPressEvent(QKeyEvent* event) {
    // The desk is left by its own button: Escape only closes the list of candidates. Enter
    // presses the button that has the focus, and no other: a form field never records by itself.
    if (event->key() == Qt::Key_Escape) {
        m_view->lstCandidati->hide();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the keys of the search box and of the candidates list before they do. Returning true uses
// the key up, so Enter here never reaches the dialog.
bool TfrmRegistro::eventFilter(QObject* watched, QEvent* event) {
    RegistroView& v = *m_view;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == v.txtCerca && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        searchEntered();
        return true;
    }
    if (watched == v.txtCerca && (key == Qt::Key_Down || key == Qt::Key_Up) && v.lstCandidati->count() > 0 &&
        v.lstCandidati->isVisible()) {
        // Moves the highlight while the focus stays in the search box. With 3 candidates, Down on
        // row 2 gives 3 and clamps to 2; Up on row 0 gives -1 and clamps to 0. The count above
        // zero keeps the bounds in order.
        const int row = v.lstCandidati->currentRow() + (key == Qt::Key_Down ? 1 : -1);
        v.lstCandidati->setCurrentRow(std::clamp(row, 0, v.lstCandidati->count() - 1));
        return true;
    }
    if (watched == v.lstCandidati && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (QListWidgetItem* item = v.lstCandidati->currentItem())
            chooseShooter(item->data(Qt::UserRole).toInt());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Rereads the cards and finds the chosen shooter again. A position may mean another card in the
// new list, so the card number carries the choice across; if the card is gone or the archives
// cannot be read, no shooter stays chosen.
void TfrmRegistro::reloadCards() {
    // Noted before the reading, so a write that falls in between still differs at the next check
    // and is read then. Noted afterwards, it would be missed.
    m_archiveState = archiveState();
    const qint64 chosenNumber = m_chosen >= 0 ? m_cards.shooters[m_chosen].number : 0;
    try {
        m_cards = DeskCards::read();
    } catch (const ArchiveError&) {
        m_cards = DeskCards();
    }
    m_chosen = -1;
    // The candidates shown name cards of the old index: look them up again.
    if (m_view->lstCandidati->isVisible())
        searchEdited(m_view->txtCerca->text());
    if (chosenNumber > 0) {
        for (qsizetype i = 0; i < m_cards.shooters.size(); ++i) {
            if (m_cards.shooters[i].number == chosenNumber)
                m_chosen = static_cast<int>(i);
        }
    }
}

// Each item carries the shooter's position in m_cards, which holds until the next reloadCards. The
// list hides when nothing matches; otherwise its first row is highlighted, so Enter takes it
// without an arrow key.
void TfrmRegistro::searchEdited(const QString& text) {
    RegistroView& v = *m_view;
    v.lstCandidati->clear();
    for (int index : m_cards.finder.candidates(text, kCandidatesShown)) {
        auto* item = new QListWidgetItem(candidateLine(m_cards.shooters[index]), v.lstCandidati);
        item->setData(Qt::UserRole, index);
    }
    v.lstCandidati->setVisible(v.lstCandidati->count() > 0);
    if (v.lstCandidati->count() > 0)
        v.lstCandidati->setCurrentRow(0);
}

// Enter has three outcomes: an exact card number records an entry, otherwise the highlighted
// candidate is chosen, otherwise a note says that nobody was found. The first is barred during a
// correction, when btnIngressoClick would record something else.
void TfrmRegistro::searchEntered() {
    RegistroView& v = *m_view;
    // A reader types the card number and Enter: the shooter is checked in straight away.
    if (const int exact = m_cards.finder.exactCard(v.txtCerca->text()); exact >= 0 && m_correcting == 0) {
        chooseShooter(exact);
        // The usual checks still run: admitAnyway may ask for confirmation, and lane and
        // discipline are taken as the boxes stand.
        btnIngressoClick();
        return;
    }
    // After a choice the box holds the shooter's name, so Enter on that unchanged text gives no
    // "not found" note.
    const QString typed = Trim(v.txtCerca->text());
    if (QListWidgetItem* item = v.lstCandidati->currentItem(); item && v.lstCandidati->isVisible())
        chooseShooter(item->data(Qt::UserRole).toInt());
    else if (!typed.isEmpty() && (m_chosen < 0 || typed != m_cards.shooters[m_chosen].name))
        v.lblStato->setText(QStringLiteral("Nessun tiratore trovato per \"%1\".").arg(typed));
}

void TfrmRegistro::chooseShooter(int index) {
    RegistroView& v = *m_view;
    if (index < 0 || index >= m_cards.shooters.size())
        return;
    m_chosen = index;
    // Unticking reaches setGuest(false), which hides the panel and leaves m_chosen alone; it is
    // ticking that clears the shooter.
    v.chkOspite->setChecked(false);
    v.lstCandidati->hide();
    const ShooterFacts& shooter = m_cards.shooters[index];
    v.txtCerca->setText(shooter.name);
    v.imgFoto->setPicture(ReadPictureFile(PhotoFilePath(PhotoArchive::Shooters, shooter.number)));
    v.lblNominativo->setText(shooter.name);
    v.lblTessera->setText(shooter.card.isEmpty() ? QStringLiteral("Tessera n. -")
                                                 : QStringLiteral("Tessera n. ") + shooter.card);
    for (int i = 0; i < 3; ++i) {
        const ValidityLight light = ValidityOf(shooter, kExpiryKinds[i], Clock::today());
        v.showLight(i, &light);
    }
    v.lstArmi->clear();
    for (int weapon : m_cards.weaponsOf.value(index)) {
        auto* item = new QListWidgetItem(weaponLine(m_cards.weapons[weapon]), v.lstArmi);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A list item shows a check box once it has a check state, so the state is set even for an
        // unticked weapon.
        item->setCheckState(Qt::Unchecked);
    }
    v.cboPostazione->setFocus();
}

void TfrmRegistro::clearShooter() {
    RegistroView& v = *m_view;
    m_chosen = -1;
    v.imgFoto->showBlank();
    v.lblNominativo->clear();
    v.lblTessera->clear();
    for (int i = 0; i < 3; ++i)
        v.showLight(i, nullptr);
    v.lstArmi->clear();
}

// An entry is for a guest or for a shooter, never both, so ticking the box drops the chosen
// shooter. Unticking keeps what was typed in the panel; clearForm is what empties it.
void TfrmRegistro::setGuest(bool guest) {
    RegistroView& v = *m_view;
    v.panOspite->setVisible(guest);
    if (guest) {
        clearShooter();
        v.txtCerca->clear();
        v.lstCandidati->hide();
        v.txtOspiteCognome->setFocus();
    }
}

// Lane and discipline are left as they are and so serve for the next person too. The weapons list
// is emptied by clearShooter.
void TfrmRegistro::clearForm() {
    RegistroView& v = *m_view;
    for (QLineEdit* field :
         {v.txtCerca, v.txtOspiteCognome, v.txtOspiteNome, v.txtNascita, v.txtDocNumero, v.txtDocRilasciato,
          v.txtDocScadenza, v.txtArmiPoligono, v.txtMunizioni, v.txtNote})
        field->clear();
    v.cboDocumento->setCurrentIndex(0);
    v.chkOspite->setChecked(false);
    v.lstCandidati->hide();
    clearShooter();
    v.txtCerca->setFocus();
}

// Gathers who is entering, from the guest panel or from the chosen card. With nullopt the user has
// already been told what is missing, so the caller just stops. Optional values left blank get no
// key, and whoever reads the entry sees them as empty text.
std::optional<QMap<QString, QString>> TfrmRegistro::whoFields() {
    RegistroView& v = *m_view;
    QMap<QString, QString> fields;
    if (v.chkOspite->isChecked()) {
        const QString surname = Trim(v.txtOspiteCognome->text());
        const QString name = Trim(v.txtOspiteNome->text());
        if (surname.isEmpty() || name.isEmpty()) {
            MessageBox::warning(this, QStringLiteral("Indicare il cognome e il nome dell'ospite."));
            return std::nullopt;
        }
        if (Trim(v.txtDocNumero->text()).isEmpty()) {
            MessageBox::warning(this,
                                QStringLiteral("Indicare il numero del documento d'identità dell'ospite."));
            return std::nullopt;
        }
        if (!dateTyped(v.txtNascita) || !dateTyped(v.txtDocScadenza)) {
            MessageBox::warning(
                this, QStringLiteral("Scrivere le date nella forma gg/mm/aaaa (ad esempio 05/03/1980)."));
            return std::nullopt;
        }
        fields[F::Ospite] = F::Yes();
        fields[F::Cognome] = surname;
        fields[F::Nome] = name;
        // Stored beside its two parts because the table and the messages read this one key for
        // guests and shooters alike.
        fields[F::Nominativo] = surname + u' ' + name;
        const std::pair<const QString*, QString> guest[] = {
            {&F::Nascita, Trim(v.txtNascita->text())},
            {&F::DocumentoTipo, Trim(v.cboDocumento->currentText())},
            {&F::DocumentoNumero, Trim(v.txtDocNumero->text())},
            {&F::DocumentoRilasciato, Trim(v.txtDocRilasciato->text())},
            {&F::DocumentoScadenza, Trim(v.txtDocScadenza->text())}};
        for (const auto& [key, value] : guest) {
            if (!value.isEmpty())
                fields[*key] = value;
        }
        return fields;
    }
    if (m_chosen < 0) {
        MessageBox::warning(this, QStringLiteral("Scegliere il tiratore con la casella \"Cerca tiratore\", "
                                                 "oppure indicare che si tratta di un ospite."));
        return std::nullopt;
    }
    // The facts are copied from the card, so the entry keeps the number, name and expiry dates as
    // they stood at the entrance even if the card changes later.
    const ShooterFacts& shooter = m_cards.shooters[m_chosen];
    fields[F::Scheda] = QString::number(shooter.number);
    fields[F::Nominativo] = shooter.name;
    if (!shooter.card.isEmpty())
        fields[F::Tessera] = shooter.card;
    if (!shooter.fiscalCode.isEmpty())
        fields[F::CodiceFiscale] = shooter.fiscalCode;
    const std::pair<const QString*, ExpiryKind> dates[] = {{&F::ScadenzaCertificato, ExpiryKind::Certificate},
                                                           {&F::ScadenzaTessera, ExpiryKind::Card},
                                                           {&F::ScadenzaPorto, ExpiryKind::Licence}};
    for (const auto& [key, kind] : dates) {
        if (const StoredDay& day = ExpiryOf(shooter, kind); day.valid())
            fields[*key] = dateText(day.date);
    }
    return fields;
}

std::optional<QMap<QString, QString>> TfrmRegistro::visitFields() {
    RegistroView& v = *m_view;
    const QString rounds = Trim(v.txtMunizioni->text());
    bool whole = true;
    // toInt runs first and sets whole, which the second test then reads, so the order matters.
    // "50" passes, "-5" is negative, and "abc" or a number too big for an int clears whole. An
    // empty text is accepted as not stated.
    if (!rounds.isEmpty() && (rounds.toInt(&whole) < 0 || !whole)) {
        MessageBox::warning(this, QStringLiteral("Il numero di munizioni deve essere un numero intero."));
        return std::nullopt;
    }
    // Stored as one text with a weapon to a line; loadForCorrection splits it at the same line
    // breaks.
    QStringList weapons;
    for (int i = 0; i < v.lstArmi->count(); ++i) {
        if (v.lstArmi->item(i)->checkState() == Qt::Checked)
            weapons.append(v.lstArmi->item(i)->text());
    }
    QMap<QString, QString> fields;
    const std::pair<const QString*, QString> visit[] = {
        {&F::Postazione, Trim(v.cboPostazione->currentText())},
        {&F::Disciplina, Trim(v.cboDisciplina->currentText())},
        {&F::Armi, weapons.join(u'\n')},
        {&F::ArmiPoligono, Trim(v.txtArmiPoligono->text())},
        {&F::Munizioni, rounds},
        {&F::Note, Trim(v.txtNote->text())}};
    for (const auto& [key, value] : visit) {
        if (!value.isEmpty())
            fields[*key] = value;
    }
    return fields;
}

// Gives an empty text when there is nothing to object, the problems found when the user admits the
// shooter all the same, and nullopt when the user declines. A guest has no card to check and gets
// the empty text.
std::optional<QString> TfrmRegistro::admitAnyway() {
    if (m_view->chkOspite->isChecked() || m_chosen < 0)
        return QString();
    QStringList problems;
    // The licence raises no question here, though whoFields records its expiry.
    for (ExpiryKind kind : {ExpiryKind::Certificate, ExpiryKind::Card}) {
        const ValidityLight light = ValidityOf(m_cards.shooters[m_chosen], kind, Clock::today());
        if (light.state == Validity::Expired || light.state == Validity::Missing)
            problems.append(light.text);
    }
    if (problems.isEmpty())
        return QString();
    if (!MessageBox::confirm(this,
                             m_cards.shooters[m_chosen].name + u'\n' + problems.join(u'\n') +
                                 QStringLiteral("\n\nRegistrare comunque l'ingresso?"),
                             MessageBox::Proposed::No))
        return std::nullopt;
    return problems.join(QStringLiteral("; "));
}

// Entries, exits, corrections and cancellations are all written through here. refersTo is the
// number of the entry concerned, 0 for a new one. On false the user has already seen the error
// message.
bool TfrmRegistro::append(EntryKind kind, quint64 refersTo, const QMap<QString, QString>& fields) {
    if (!m_registerOpen) {
        reportNoAccess();
        return false;
    }
    try {
        const RegisterEntry entry = m_register.Append(kind, refersTo, fields);
        // This replaces m_present, so a pointer from chosenPresent is dead from here on.
        refreshPresent();
        // Indexed by the value of kind, so the texts must follow the order of EntryKind; value 0
        // has an empty text.
        static const char* const done[] = {"", "Ingresso registrato", "Uscita registrata",
                                           "Correzione registrata", "Ingresso annullato"};
        m_view->lblStato->setText(QStringLiteral("%1: registrazione n. %2 alle %3.")
                                      .arg(QLatin1String(done[static_cast<int>(kind)]))
                                      .arg(entry.sequence)
                                      .arg(entry.time.toLocalTime().toString(QStringLiteral("HH:mm"))));
        return true;
    } catch (const ArchiveError&) {
        MessageBox::error(this,
                          QStringLiteral("Attenzione: non è stato possibile scrivere nel registro presenze. "
                                         "La registrazione non è stata fatta.\n\n") +
                              kWriteRights);
        return false;
    }
}

// Adds a new lane or discipline to its box and stores the list for next time. The comparison is
// exact, capitals included: "pistola" counts as different from "Pistola".
void TfrmRegistro::rememberChoice(const QString& key, const QString& value) {
    QComboBox* box = key == kLanesKey ? m_view->cboPostazione : m_view->cboDisciplina;
    if (value.isEmpty() || box->findText(value) >= 0)
        return;
    box->addItem(value);
    QStringList kept;
    // Starts at 1 to skip the blank item. With the four default disciplines and a new "Arco", five
    // names are stored, because from then on the stored list takes the place of the defaults.
    for (int i = 1; i < box->count(); ++i)
        kept.append(box->itemText(i));
    ProgramSettings::setValue(key, kept);
}

// Records a new entry, or a correction when m_correcting is not 0. A check that fails or a
// question that is declined returns before append and leaves the form as it was. A correction
// starts from the entry's own fields, not from the card as it is today; the visit, and a guest's
// particulars, come from the form.
void TfrmRegistro::btnIngressoClick() {
    std::optional<QMap<QString, QString>> who = m_correcting ? m_correctedFields : whoFields();
    if (!who)
        return;
    if (m_correcting && m_view->chkOspite->isChecked()) {
        who = whoFields();
        if (!who)
            return;
    }
    const std::optional<QMap<QString, QString>> visit = visitFields();
    if (!visit)
        return;
    // visitFields gives no key for a blank field, so inserting alone would keep the recorded
    // value: a note deleted in the form would come back. Removing the visit's keys first makes the
    // blank count.
    QMap<QString, QString> fields = *who;
    for (const QString& key : {F::Postazione, F::Disciplina, F::Armi, F::ArmiPoligono, F::Munizioni, F::Note})
        fields.remove(key);
    fields.insert(*visit);

    if (m_correcting) {
        const QString reason =
            ReasonDialog::ask(this, QStringLiteral("Perché si corregge l'ingresso n. %1 di %2?")
                                        .arg(m_correcting)
                                        .arg(fields.value(F::Nominativo)));
        if (reason.isEmpty())
            return;
        fields[F::Motivo] = reason;
        if (append(EntryKind::Correzione, m_correcting, fields))
            leaveCorrection();
        return;
    }
    // Asked for new entries alone. fields is a copy by now, so a reload of the cards while the
    // question is open does not alter who is recorded.
    const std::optional<QString> admitted = admitAnyway();
    if (!admitted)
        return;
    if (!admitted->isEmpty())
        fields[F::AmmessoNonostante] = *admitted;
    // On failure the form keeps its content for another try.
    if (!append(EntryKind::Ingresso, 0, fields))
        return;
    rememberChoice(kLanesKey, fields.value(F::Postazione));
    rememberChoice(kDisciplinesKey, fields.value(F::Disciplina));
    clearForm();
}

// The result points into m_present and holds until the next refreshPresent, which the watcher or
// the timer can cause while a dialog is open. With nullptr the user has already been asked to pick
// a row.
const RegisterEntry* TfrmRegistro::chosenPresent() {
    const int row = m_view->grdPresenti->currentRow();
    if (row < 0 || row >= m_present.size() || m_view->grdPresenti->selectedItems().isEmpty()) {
        MessageBox::information(this, QStringLiteral("Scegliere una riga nella tabella \"Presenti ora\"."));
        return nullptr;
    }
    return &m_present[row];
}

void TfrmRegistro::btnUscitaClick() {
    if (const RegisterEntry* entry = chosenPresent())
        append(EntryKind::Uscita, entry->sequence, {});
}

void TfrmRegistro::btnAnnullaIngressoClick() {
    const RegisterEntry* entry = chosenPresent();
    if (!entry)
        return;
    // Copied before the reason is asked, because m_present may be reread while the dialog is open
    // and entry would then dangle. The name is safe as an argument: it is fetched before the
    // dialog starts.
    const quint64 sequence = entry->sequence;
    const QString reason = ReasonDialog::ask(this, QStringLiteral("Perché si annulla l'ingresso n. %1 di %2?")
                                                       .arg(sequence)
                                                       .arg(entry->fields.value(F::Nominativo)));
    if (!reason.isEmpty())
        append(EntryKind::Annullamento, sequence, {{F::Motivo, reason}});
}

void TfrmRegistro::btnCorreggiClick() {
    if (m_correcting) {
        leaveCorrection();
        return;
    }
    if (const RegisterEntry* entry = chosenPresent())
        loadForCorrection(*entry);
}

// Fills the form from an entry and switches to correction mode. clearForm comes first so that
// nothing of the previous person remains. entry may refer into m_present, so nothing in here may
// open a dialog or refresh the table.
void TfrmRegistro::loadForCorrection(const RegisterEntry& entry) {
    RegistroView& v = *m_view;
    clearForm();
    const QMap<QString, QString>& f = entry.fields;
    const bool guest = f.value(F::Ospite) == F::Yes();
    // Ticking runs setGuest, which empties the search box, so the name is put there further down.
    v.chkOspite->setChecked(guest);
    if (guest) {
        v.txtOspiteCognome->setText(f.value(F::Cognome));
        v.txtOspiteNome->setText(f.value(F::Nome));
        v.txtNascita->setText(f.value(F::Nascita));
        v.cboDocumento->setCurrentText(f.value(F::DocumentoTipo));
        v.txtDocNumero->setText(f.value(F::DocumentoNumero));
        v.txtDocRilasciato->setText(f.value(F::DocumentoRilasciato));
        v.txtDocScadenza->setText(f.value(F::DocumentoScadenza));
    } else {
        for (qsizetype i = 0; i < m_cards.shooters.size(); ++i) {
            // The card is found by its number, as the name may have changed. If no card has it,
            // m_correctedFields still says who it was.
            if (QString::number(m_cards.shooters[i].number) == f.value(F::Scheda))
                chooseShooter(static_cast<int>(i));
        }
        const QStringList used = f.value(F::Armi).split(u'\n', Qt::SkipEmptyParts);
        for (int i = 0; i < v.lstArmi->count(); ++i)
            v.lstArmi->item(i)->setCheckState(used.contains(v.lstArmi->item(i)->text()) ? Qt::Checked
                                                                                        : Qt::Unchecked);
    }
    v.cboPostazione->setCurrentText(f.value(F::Postazione));
    v.cboDisciplina->setCurrentText(f.value(F::Disciplina));
    v.txtArmiPoligono->setText(f.value(F::ArmiPoligono));
    v.txtMunizioni->setText(f.value(F::Munizioni));
    v.txtNote->setText(f.value(F::Note));
    m_correcting = entry.sequence;
    // Keeps the keys that have no field on the form, so that a shooter's correction carries them
    // on. The reason of an earlier correction is dropped; btnIngressoClick asks for a new one.
    m_correctedFields = f;
    m_correctedFields.remove(F::Motivo);
    v.txtCerca->setText(f.value(F::Nominativo));
    // The person stays fixed during a correction: with both boxes locked, no search can put
    // another shooter in the form.
    v.txtCerca->setEnabled(false);
    v.chkOspite->setEnabled(false);
    v.lblModo->setText(QStringLiteral("Correzione dell'ingresso n. %1 di %2")
                           .arg(entry.sequence)
                           .arg(f.value(F::Nominativo)));
    v.btnIngresso->setText(QStringLiteral("Registra correzione"));
    v.btnCorreggi->setText(QStringLiteral("Lascia la correzione"));
    v.cboPostazione->setFocus();
}

// Undoes what loadForCorrection set. The search box is enabled before clearForm gives it the
// focus, which a disabled widget cannot take.
void TfrmRegistro::leaveCorrection() {
    RegistroView& v = *m_view;
    m_correcting = 0;
    m_correctedFields.clear();
    v.txtCerca->setEnabled(true);
    v.chkOspite->setEnabled(true);
    v.lblModo->clear();
    v.btnIngresso->setText(QStringLiteral("Registra ingresso"));
    v.btnCorreggi->setText(QStringLiteral("Correggi"));
    clearForm();
}

void TfrmRegistro::refreshPresent() {
    RegistroView& v = *m_view;
    if (!m_registerOpen)
        return;
    // Noted before the reading, as in reloadCards, so that an entry added meanwhile still shows as
    // a difference to the timer.
    m_registerSize = QFileInfo(m_register.path()).size();
    // The selection is carried across by entry number, since rows shift: with 12, 15 and 18
    // present and 15 selected, the exit of 12 moves it from row 1 to row 0. Here 0 stands for no
    // row.
    const quint64 chosen = v.grdPresenti->currentRow() >= 0 && v.grdPresenti->currentRow() < m_present.size()
                               ? m_present[v.grdPresenti->currentRow()].sequence
                               : 0;
    try {
        m_present = m_register.PresentNow();
    } catch (const ArchiveError&) {
        m_present.clear();
    }
    v.grdPresenti->clearContents();
    v.grdPresenti->setRowCount(static_cast<int>(m_present.size()));
    for (int row = 0; row < m_present.size(); ++row) {
        const RegisterEntry& entry = m_present[row];
        QString name = entry.fields.value(F::Nominativo);
        if (entry.fields.value(F::Ospite) == F::Yes())
            name += QStringLiteral(" (ospite)");
        // Holds one text for each table column; raising PresentColumns without adding a text here
        // would make the loop read past the end.
        const QString cells[] = {name, entry.fields.value(F::Postazione),
                                 entry.time.toLocalTime().toString(QStringLiteral("HH:mm"))};
        for (int column = 0; column < PresentColumns; ++column)
            v.grdPresenti->setItem(row, column, new QTableWidgetItem(cells[column]));
        if (entry.sequence == chosen)
            v.grdPresenti->selectRow(row);
    }
    v.lblPresenti->setText(QStringLiteral("Presenti ora: %1").arg(m_present.size()));
    v.grdPresenti->setAccessibleName(v.lblPresenti->text());
}

// Verify works from the path rather than from m_register, so the check can be tried even if the
// register did not open with the screen.
void TfrmRegistro::btnVerificaClick() {
    ChainCheck check;
    try {
        check = AttendanceRegister::Verify(m_register.path());
    } catch (const ArchiveError&) {
        MessageBox::error(
            this, QStringLiteral("Il registro presenze non si può leggere, o non è un registro presenze."));
        return;
    }
    const auto altered = [this, &check](const char* what) {
        MessageBox::warning(this, QStringLiteral("Attenzione: il registro presenze è stato alterato. "
                                                 "La registrazione n. %1 è stata %2.")
                                      .arg(check.sequence)
                                      .arg(QLatin1String(what)));
    };
    switch (check.result) {
    case ChainCheck::Result::Intact:
        MessageBox::information(this, QStringLiteral("Il registro presenze è integro: %1 registrazioni.\n\n"
                                                     "Valore di controllo: %2")
                                          .arg(check.entries)
                                          .arg(chainValue(check.lastHash)));
        return;
    case ChainCheck::Result::Altered:
        return altered("modificata");
    case ChainCheck::Result::Removed:
        return altered("tolta");
    case ChainCheck::Result::Inserted:
        return altered("inserita");
    // An interrupted write gets its own message, not the one for an altered register, and the
    // entries before it are still counted as intact.
    case ChainCheck::Result::Torn:
        MessageBox::warning(
            this, QStringLiteral("Il registro presenze termina con una registrazione incompleta "
                                 "dopo la n. %1 (una scrittura interrotta): %2 registrazioni integre.")
                      .arg(check.sequence)
                      .arg(check.entries));
        return;
    }
}
