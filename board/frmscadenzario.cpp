/*
 * Shows the expiries and the data checks of the shooters on two tabs, both drawn from one
 * in-memory copy of the archive, m_cards. Opening the window reads that copy, then fills both
 * tabs. Changing the days or the expired box stores the choice and selects the expiries anew from
 * m_cards, while changing the kind merely filters the rows already there. Expiry rows are known by
 * their position in m_expiries and check rows by their card's index in m_cards, so a row's tag
 * means something different on each tab. Printing and reminders work from the rows on show.
 */
#include "board/frmscadenzario.h"

#include "board/boardreport.h"
#include "board/boardtable.h"
#include "common/clock.h"
#include "common/textrules.h"
#include "core/board/boardsettings.h"
#include "core/board/reminder.h"
#include "kit/desktop.h"
#include "kit/listpictures.h"
#include "kit/look.h"
#include "kit/messagebox.h"
#include "kit/screenparts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <future>

namespace {
const QStringList kExpiryHeaders{QStringLiteral("Scadenza"),   QStringLiteral("Giorni"),
                                 QStringLiteral("Tipo"),       QStringLiteral("Tiratore"),
                                 QStringLiteral("Tessera n."), QStringLiteral("Tel. cellulare"),
                                 QStringLiteral("E-mail")};
// Six widths for seven headings: the e-mail column, being last, takes the space left over.
const QList<int> kExpiryPixels{92, 125, 150, 250, 110, 140};
const QList<int> kExpiryPrintWidths{10, 17, 18, 26, 12, 14};

const QStringList kCheckHeaders{QStringLiteral("Scheda n."), QStringLiteral("Tiratore"),
                                QStringLiteral("Codice fiscale"), QStringLiteral("Problema")};
const QList<int> kCheckPixels{90, 280, 180};
const QList<int> kCheckPrintWidths{9, 32, 16};

const QString kHint =
    QStringLiteral("Fare doppio clic su una riga (o premere Invio) per richiamare la scheda");

// At most this many names in a message; the rest are counted.
constexpr int kNamesShown = 15;

// With 18 names the text holds the first 15 and ends in " e altri 3"; with 15 or fewer it is the
// plain list, since mid() stops at the end of a shorter one.
QString namesText(const QStringList& names) {
    QString text = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        text += QStringLiteral(" e altri %1").arg(names.size() - kNamesShown);
    return text;
}

QLabel* buddyLabel(QWidget* parent, const QString& objectName, const QString& text, QWidget* buddy) {
    QLabel* label = AddCaption(parent, objectName, text, Qt::black);
    // The buddy link ties the caption to its control, so that assistive tools can name the control
    // by the caption's text.
    label->setBuddy(buddy);
    return label;
}
} // namespace

TfrmScadenzario::TfrmScadenzario(QWidget* owner, ShooterRecall showInShooterEditor)
    : FixedWindow(owner, QStringLiteral(" Scadenzario"), QSize(1180, 660)),
      m_showInShooterEditor(std::move(showInShooterEditor)) {
    setObjectName(QStringLiteral("TfrmScadenzario"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(MakePicture(this, QStringLiteral("imgTitolo"),
                                  QStringLiteral(":/board/titolo_scadenzario.svg"), QSize(1156, 52)));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabScadenzario"));
    m_tabs->setAccessibleName(QStringLiteral("Scadenzario"));
    m_tabs->setFont(Look::VerdanaPixels(12, true));
    // The expiries must stay the first tab: btnStampaClick and the enabling of the reminder button
    // both recognise them by index 0. The pages are built as children of m_tabs, so m_tabs has to
    // exist before either builder runs.
    m_tabs->addTab(buildExpiryTab(), QStringLiteral("&Scadenze"));
    m_tabs->addTab(buildChecksTab(), QStringLiteral("C&ontrollo dati"));
    layout->addWidget(m_tabs, 1);

    auto* foot = new QHBoxLayout;
    auto* btnChiudi = AddButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    auto* btnPromemoria =
        AddButton(this, QStringLiteral("btnPromemoria"), QStringLiteral("Invia promemoria"));
    auto* btnStampa = AddButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    btnPromemoria->setAccessibleDescription(
        QStringLiteral("Apre il programma di posta con gli indirizzi delle righe scelte in copia nascosta."));
    foot->addWidget(btnChiudi);
    foot->addStretch();
    foot->addWidget(btnPromemoria);
    foot->addWidget(btnStampa);
    layout->addLayout(foot);

    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPromemoria, &QPushButton::clicked, this, &TfrmScadenzario::btnPromemoriaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmScadenzario::btnStampaClick);
    // Reminders concern the expiries only.
    connect(m_tabs, &QTabWidget::currentChanged, btnPromemoria,
            [btnPromemoria](int tab) { btnPromemoria->setEnabled(tab == 0); });
}

QWidget* TfrmScadenzario::buildExpiryTab() {
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("tabScadenze"));
    auto* layout = new QVBoxLayout(page);

    const ExpiryWindow window = StoredExpiryWindow();
    m_cboGiorni = new QComboBox(page);
    m_cboGiorni->setObjectName(QStringLiteral("cboGiorni"));
    for (int days : kWindowChoices)
        m_cboGiorni->addItem(QStringLiteral("%1 giorni").arg(days), days);
    // The stored days must be among kWindowChoices. For any other number findData gives -1, which
    // leaves nothing selected and makes currentData().toInt() give 0 days.
    m_cboGiorni->setCurrentIndex(m_cboGiorni->findData(window.days));
    m_chkScaduti = new QCheckBox(QStringLiteral("Comprese quelle già scadute"), page);
    m_chkScaduti->setObjectName(QStringLiteral("chkScaduti"));
    m_chkScaduti->setFont(Look::VerdanaPixels(12, true));
    m_chkScaduti->setChecked(window.includeExpired);
    m_cboTipo = new QComboBox(page);
    m_cboTipo->setObjectName(QStringLiteral("cboTipo"));
    m_cboTipo->addItem(QStringLiteral("Tutti"), QString());
    // Each kind carries as its data the same text that column 2 of the table shows, because
    // showOnly compares whole cell texts. The first entry carries none and so lets every row
    // through.
    for (ExpiryKind kind : kExpiryKinds)
        m_cboTipo->addItem(ExpiryKindName(kind), ExpiryKindName(kind));
    m_lblConteggio = AddCaption(page, QStringLiteral("lblConteggio"), QString(), Look::DarkCyan);

    auto* choices = new QHBoxLayout;
    choices->addWidget(
        buddyLabel(page, QStringLiteral("lblGiorni"), QStringLiteral("Scadenze entro:"), m_cboGiorni));
    choices->addWidget(m_cboGiorni);
    choices->addSpacing(16);
    choices->addWidget(m_chkScaduti);
    choices->addSpacing(16);
    choices->addWidget(buddyLabel(page, QStringLiteral("lblTipo"), QStringLiteral("Tipo:"), m_cboTipo));
    choices->addWidget(m_cboTipo);
    choices->addStretch();
    choices->addWidget(m_lblConteggio);
    layout->addLayout(choices);

    m_grdScadenze = new BoardTable(QStringLiteral("grdScadenze"), QStringLiteral("Elenco delle scadenze"),
                                   kExpiryHeaders, kExpiryPixels, page);
    // Until a heading is clicked, the rows keep the board's order: due soonest first, then expired.
    m_grdScadenze->sortByColumn(-1, Qt::AscendingOrder);
    layout->addWidget(m_grdScadenze, 1);
    layout->addWidget(AddCaption(page, QStringLiteral("lblRigo03"), kHint, Look::Crimson));

    // The signals are connected after the stored values are set. Connected earlier, setting those
    // values could run windowChanged, which would store the window again and try to fill a table
    // not yet created.
    connect(m_cboGiorni, &QComboBox::currentIndexChanged, this, &TfrmScadenzario::windowChanged);
    connect(m_chkScaduti, &QCheckBox::toggled, this, &TfrmScadenzario::windowChanged);
    connect(m_cboTipo, &QComboBox::currentIndexChanged, this, &TfrmScadenzario::kindChanged);
    // The expiry rows are given no tag function, so the value received is the row's index in
    // m_expiries, whatever the sorting or filter. It has to be turned into a card index before
    // recallCard can use it.
    connect(m_grdScadenze, &BoardTable::rowChosen, this,
            [this](int row) { recallCard(m_expiries.at(row).card); });
    return page;
}

QWidget* TfrmScadenzario::buildChecksTab() {
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("tabControlli"));
    auto* layout = new QVBoxLayout(page);
    m_lblProblemi = AddCaption(page, QStringLiteral("lblProblemi"), QString(), Look::DarkCyan);
    layout->addWidget(m_lblProblemi);
    m_grdControlli =
        new BoardTable(QStringLiteral("grdControlli"), QStringLiteral("Elenco dei dati da controllare"),
                       kCheckHeaders, kCheckPixels, page);
    // The findings come card by card, in the order of the cards' numbers.
    m_grdControlli->rowsArriveSortedBy(0);
    layout->addWidget(m_grdControlli, 1);
    layout->addWidget(AddCaption(page, QStringLiteral("lblRigo04"), kHint, Look::Crimson));
    // Here the tag is already a card index, set in showChecks, so it goes to recallCard as it is.
    connect(m_grdControlli, &BoardTable::rowChosen, this, &TfrmScadenzario::recallCard);
    return page;
}

void TfrmScadenzario::showEvent(QShowEvent* event) {
    FixedWindow::showEvent(event);
    // A window restored by the window system also gets a show event; leaving here keeps the cards
    // and the rows as they were.
    if (event->spontaneous())
        return;
    // An archive out of reach gives an empty board, as the summaries do.
    try {
        m_cards = ReadShooterTable();
    } catch (const ArchiveError&) {
        // An empty table replaces the cards of an earlier opening, so that both tabs come out
        // empty instead of showing old data.
        m_cards = ShooterTable();
    }
    // The checks need nothing of the expiries: they are found on a thread of their own while the
    // expiries fill their tab.
    auto checks =
        std::async(std::launch::async | std::launch::deferred, [this] { return CheckShooterData(m_cards); });
    // The task started above may be reading m_cards on another thread, so nothing may replace the
    // table before checks.get() returns. Filling the expiries replaces m_expiries but leaves
    // m_cards in place.
    showExpiries();
    // The launch policy also allows the library to defer the task; get() then runs the checks
    // here, on the calling thread. Either way the findings reach the widgets on the window's own
    // thread.
    showChecks(checks.get());
    m_grdScadenze->setFocus(Qt::OtherFocusReason);
}

// Selects from the cards in memory, so a new window of days needs no further reading of the
// archive. The choice is taken from the controls, not from the stored settings.
void TfrmScadenzario::showExpiries() {
    const ExpiryWindow window{m_cboGiorni->currentData().toInt(), m_chkScaduti->isChecked()};
    m_expiries = SelectExpiries(m_cards, Clock::today(), window);
    BoardRows rows;
    rows.count = static_cast<int>(m_expiries.size());
    // The functions keep their own copy of the list, because m_expiries is replaced at the next
    // change of window while the table still holds the old rows. QList shares its data, so the
    // copy costs little.
    rows.text = [this, expiries = m_expiries](int row, int column) {
        const ExpiryRow& expiry = expiries.at(row);
        switch (column) {
        case 0:
            return DateText(expiry.date);
        case 1:
            return DaysLeftText(expiry.daysLeft);
        case 2:
            return ExpiryKindName(expiry.kind);
        case 3:
            return m_cards.text(expiry.card, ShooterText::Name).toString();
        case 4:
            return m_cards.text(expiry.card, ShooterText::Card).toString();
        case 5:
            return m_cards.text(expiry.card, ShooterText::Mobile).toString();
        default:
            return m_cards.text(expiry.card, ShooterText::Email).toString();
        }
    };
    // Dates sort by Julian day and days left as a number, so 9 comes before 10, where a comparison
    // of texts would put 10 first. For the other columns the invalid value means sorting by text.
    rows.key = [expiries = m_expiries](int row, int column) {
        const ExpiryRow& expiry = expiries.at(row);
        if (column == 0)
            return QVariant(expiry.date.toJulianDay());
        return column == 1 ? QVariant(expiry.daysLeft) : QVariant();
    };
    m_grdScadenze->setRows(std::move(rows));
    // Applies the kind still selected to the new rows and counts them again; without it the label
    // would keep the count of the previous window.
    kindChanged();
}

void TfrmScadenzario::kindChanged() {
    m_grdScadenze->showOnly(2, m_cboTipo->currentData().toString());
    // Counted after filtering: if 4 of 12 rows are of the selected kind, the label says "4
    // scadenze". One row takes the singular, and none gives "0 scadenze".
    const int shown = m_grdScadenze->shown()->rowCount();
    m_lblConteggio->setText(shown == 1 ? QStringLiteral("1 scadenza")
                                       : QStringLiteral("%1 scadenze").arg(shown));
}

void TfrmScadenzario::windowChanged() {
    // The choice is stored at each change rather than on closing, so it is kept however the window
    // is left.
    StoreExpiryWindow({m_cboGiorni->currentData().toInt(), m_chkScaduti->isChecked()});
    showExpiries();
}

void TfrmScadenzario::showChecks(const QList<DataIssue>& issues) {
    BoardRows rows;
    rows.count = static_cast<int>(issues.size());
    // The issues are copied into the functions, since the reference passed in refers to a
    // temporary that is gone by the time the table asks for cells. Names and numbers still come
    // from m_cards, by the card index in each issue.
    rows.text = [this, issues](int row, int column) {
        const DataIssue& issue = issues.at(row);
        switch (column) {
        case 0:
            return QString::number(m_cards.number(issue.card));
        case 1:
            return m_cards.text(issue.card, ShooterText::Name).toString();
        case 2:
            return m_cards.text(issue.card, ShooterText::FiscalCode).toString();
        default:
            return issue.problem;
        }
    };
    // Card numbers are compared as numbers, so card 9 precedes card 10. This is the ascending
    // order that rowsArriveSortedBy(0) announces for the rows as they arrive.
    rows.key = [this, issues](int row, int column) {
        return column == 0 ? QVariant(m_cards.number(issues.at(row).card)) : QVariant();
    };
    rows.tag = [issues](int row) { return issues.at(row).card; };
    m_grdControlli->setRows(std::move(rows));
    // The count is of findings, one per row, not of cards.
    m_lblProblemi->setText(issues.isEmpty()
                               ? QStringLiteral("Nessun problema nei dati dell'archivio tiratori")
                               : QStringLiteral("Problemi trovati: %1").arg(issues.size()));
}

void TfrmScadenzario::recallCard(int card) {
    // The index is only valid within m_cards, so the card is recalled by its number. Accepting
    // afterwards closes the board.
    RecallByNumber<TSchedaTiratore>(m_cards.number(card), m_showInShooterEditor);
    accept();
}

void TfrmScadenzario::btnStampaClick() {
    const QString today = DateText(Clock::today());
    if (m_tabs->currentIndex() == 0) {
        // The title repeats the filters in force, so that the paper explains its own rows. With 7
        // days, the expired box ticked and a kind selected, it reads "Scadenzario: scadenze entro
        // 7 giorni, comprese quelle già scadute", then the kind in brackets, then the date.
        QString title =
            QStringLiteral("Scadenzario: scadenze entro %1 giorni").arg(m_cboGiorni->currentData().toInt());
        if (m_chkScaduti->isChecked())
            title += QStringLiteral(", comprese quelle già scadute");
        if (!m_cboTipo->currentData().toString().isEmpty())
            title += QStringLiteral(" (") + m_cboTipo->currentText() + u')';
        PrintBoard(this, title + QStringLiteral(", al ") + today, kExpiryHeaders, m_grdScadenze->shownCells(),
                   kExpiryPrintWidths);
    } else {
        PrintBoard(this, QStringLiteral("Controllo dati dell'archivio tiratori al ") + today, kCheckHeaders,
                   m_grdControlli->shownCells(), kCheckPrintWidths);
    }
}

void TfrmScadenzario::btnPromemoriaClick() {
    QList<ReminderEntry> entries;
    // With no row chosen, chosenTags gives every shown row, so the reminder goes to the whole
    // filtered list. Rows hidden by the kind filter are left out. The tags are positions in
    // m_expiries.
    for (int row : m_grdScadenze->chosenTags()) {
        const ExpiryRow& expiry = m_expiries.at(row);
        entries.append({m_cards.text(expiry.card, ShooterText::Name).toString(),
                        m_cards.text(expiry.card, ShooterText::Email).toString(), expiry.kind, expiry.date});
    }
    // Given that fallback, the list can be empty only when the table shows no rows at all.
    if (entries.isEmpty()) {
        MessageBox::plain(
            this, QStringLiteral("Nessuna scadenza in elenco: non c'è nessun promemoria da inviare."));
        return;
    }
    const ReminderMail mail = BuildReminder(entries, Clock::today());
    // When no address was found, neither the clipboard nor the mail program is touched, and the
    // user only gets the note about missing addresses.
    if (!mail.addresses.isEmpty()) {
        // The clipboard is filled before the mail program opens, so the addresses are ready to
        // paste once its window appears.
        if (mail.tooLong)
            QGuiApplication::clipboard()->setText(mail.addresses.join(QStringLiteral("; ")));
        TMisc::Open(mail.link);
    }
    // Both notes can apply to the same reminder; they are gathered and shown in a single message
    // after the mail program has been asked to open.
    QStringList notes;
    if (mail.tooLong)
        notes.append(
            QStringLiteral("Gli indirizzi sono troppi per il programma di posta: i %1 indirizzi sono "
                           "stati copiati negli appunti. Incollarli nel campo «Ccn» del messaggio.")
                .arg(mail.addresses.size()));
    // The brackets around the choice of singular or plural matter: without them the names and the
    // full stop would be added to the plural form alone. namesText keeps a long list of names
    // short.
    if (!mail.withoutAddress.isEmpty())
        notes.append(
            (mail.withoutAddress.size() == 1
                 ? QStringLiteral("1 tiratore non ha un indirizzo e-mail e non riceverà il promemoria: ")
                 : QStringLiteral("%1 tiratori non hanno un indirizzo e-mail e non riceveranno il "
                                  "promemoria: ")
                       .arg(mail.withoutAddress.size())) +
            namesText(mail.withoutAddress) + u'.');
    if (!notes.isEmpty())
        MessageBox::information(this, notes.join(QStringLiteral("\n\n")));
}
