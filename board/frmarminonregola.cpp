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
    if (event->spontaneous())
        return;
    QList<OwnerIssue> issues;
    try {
        m_weapons = ReadWeaponFacts();
        issues = LapsedOwners(m_weapons, ReadShooterFacts(kOwnerMatchTexts), Clock::today());
    } catch (const ArchiveError&) {
        issues.clear();
    }
    QList<BoardRow> rows;
    rows.reserve(issues.size());
    for (const OwnerIssue& issue : issues) {
        const WeaponFacts& weapon = m_weapons[issue.weapon];
        rows.append({{weapon.weapon, weapon.serial, weapon.owner, OwnerProblemText(issue.problem),
                      issue.since.isValid() ? DateText(issue.since) : QString()},
                     {QVariant(), QVariant(), QVariant(), QVariant(),
                      issue.since.isValid() ? issue.since.toJulianDay() : qint64(0)},
                     issue.weapon});
    }
    m_lblConteggio->setText(rows.size() == 1 ? QStringLiteral("1 arma da controllare")
                                             : QStringLiteral("%1 armi da controllare").arg(rows.size()));
    m_grdArmi->setRows(std::move(rows));
    m_grdArmi->setFocus(Qt::OtherFocusReason);
}

void TfrmArmiNonInRegola::recallWeapon(int weapon) {
    RecallByNumber<TSchedaArma>(m_weapons.at(weapon).number, m_showInWeaponEditor);
    accept();
}

void TfrmArmiNonInRegola::btnStampaClick() {
    PrintBoard(this, QStringLiteral("Armi con proprietario non in regola al ") + DateText(Clock::today()),
               kHeaders, m_grdArmi->shownCells(), kPrintWidths);
}
