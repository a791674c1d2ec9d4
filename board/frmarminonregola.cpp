/*
 * Lists the weapons whose owners have lapsed, and lets the user print the list or open one
 * weapon's card. The constructor only lays out the window; the first non-spontaneous show event
 * reads both archives, finds the issues and hands the table functions that make its cells on
 * demand. Those functions look weapons up in m_weapons by index, so the table read and the issues
 * found from it belong together. Choosing a row passes its index to recallWeapon, which also
 * closes the window.
 */
#include "board/frmarminonregola.h"

#include "board/boardreport.h"
#include "board/boardtable.h"
#include "common/clock.h"
#include "common/textrules.h"
#include "core/board/ownermatch.h"
#include "kit/listpictures.h"
#include "kit/look.h"
#include "kit/screenparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
const QStringList kHeaders{QStringLiteral("Arma"), QStringLiteral("Matricola"),
                           QStringLiteral("Proprietario"), QStringLiteral("Problema"), QStringLiteral("Dal")};
// Four widths for five headings: the date column, being last, takes the remaining space.
const QList<int> kPixels{190, 130, 190, 250};
const QList<int> kPrintWidths{30, 20, 30, 48};
} // namespace

TfrmArmiNonInRegola::TfrmArmiNonInRegola(QWidget* owner, WeaponRecall showInWeaponEditor)
    : FixedWindow(owner, QStringLiteral(" Armi con proprietario non in regola"), QSize(880, 560)),
      m_showInWeaponEditor(std::move(showInWeaponEditor)) {
    setObjectName(QStringLiteral("TfrmArmiNonInRegola"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(MakePicture(this, QStringLiteral("imgTitolo"),
                                  QStringLiteral(":/board/titolo_proprietari.svg"), QSize(856, 52)));
    m_lblConteggio = AddCaption(this, QStringLiteral("lblConteggio"), QString(), Look::DarkCyan);
    layout->addWidget(m_lblConteggio);
    m_grdArmi = new BoardTable(QStringLiteral("grdArmi"), QStringLiteral("Elenco delle armi"), kHeaders,
                               kPixels, this);
    m_grdArmi->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grdArmi, 1);
    layout->addWidget(
        AddCaption(this, QStringLiteral("lblRigo03"),
                   QStringLiteral("Fare doppio clic su una riga (o premere Invio) per richiamare la scheda"),
                   Look::Crimson));
    auto* foot = new QHBoxLayout;
    auto* btnChiudi = AddButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    auto* btnStampa = AddButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    foot->addWidget(btnChiudi);
    foot->addStretch();
    foot->addWidget(btnStampa);
    layout->addLayout(foot);

    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmArmiNonInRegola::btnStampaClick);
    connect(m_grdArmi, &BoardTable::rowChosen, this, &TfrmArmiNonInRegola::recallWeapon);
}

void TfrmArmiNonInRegola::showEvent(QShowEvent* event) {
    FixedWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not read the archives again.
    if (event->spontaneous())
        return;
    QList<OwnerIssue> issues;
    try {
        m_weapons = ReadWeaponTable();
        issues = LapsedOwners(m_weapons, ReadShooterTable(kOwnerMatchTexts), Clock::today());
    } catch (const ArchiveError&) {
        // The weapons may already be read when the shooters fail; with no issues the row count is
        // 0, so none of them is listed.
        issues.clear();
    }
    BoardRows rows;
    rows.count = static_cast<int>(issues.size());
    // The table calls this long after showEvent has returned, so the issues are captured by value.
    // The weapon texts are fetched through this from m_weapons.
    rows.text = [this, issues](int row, int column) {
        const OwnerIssue& issue = issues.at(row);
        switch (column) {
        case 0:
            return m_weapons.text(issue.weapon, WeaponText::Weapon).toString();
        case 1:
            return m_weapons.text(issue.weapon, WeaponText::Serial).toString();
        case 2:
            return m_weapons.text(issue.weapon, WeaponText::Owner).toString();
        case 3:
            return OwnerProblemText(issue.problem);
        default:
            return issue.since.isValid() ? DateText(issue.since) : QString();
        }
    };
    // Only the date column has a key of its own: the Julian day, such as 2451545 for 1 January
    // 2000. A missing date counts as 0 and so comes before such days in ascending order. The
    // invalid value makes other columns sort by their text.
    rows.key = [issues](int row, int column) {
        const QDate since = issues.at(row).since;
        return column == 4 ? QVariant(since.isValid() ? since.toJulianDay() : qint64(0)) : QVariant();
    };
    // The tag is an index into m_weapons, not a position in the issues, as recallWeapon expects.
    rows.tag = [issues](int row) { return issues.at(row).weapon; };
    m_lblConteggio->setText(rows.count == 1 ? QStringLiteral("1 arma da controllare")
                                            : QStringLiteral("%1 armi da controllare").arg(rows.count));
    m_grdArmi->setRows(std::move(rows));
    m_grdArmi->setFocus(Qt::OtherFocusReason);
}

void TfrmArmiNonInRegola::recallWeapon(int weapon) {
    RecallByNumber<TSchedaArma>(m_weapons.number(weapon), m_showInWeaponEditor);
    accept();
}

void TfrmArmiNonInRegola::btnStampaClick() {
    // Prints the cells as shown, so the paper follows whatever sorting the user has chosen.
    PrintBoard(this, QStringLiteral("Armi con proprietario non in regola al ") + DateText(Clock::today()),
               kHeaders, m_grdArmi->shownCells(), kPrintWidths);
}
