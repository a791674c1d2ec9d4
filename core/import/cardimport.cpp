/*
 * Stores spreadsheet rows, already converted to cards, in two steps. Planning compares the rows
 * with the archive and with one another and records the matches without writing anything; running
 * writes a backup, then fills or adds cards while it holds the archive. The run uses the card
 * numbers and row indexes found by the plan and does not search again. One template serves
 * shooters and weapons, with compile-time branches where they differ. A cancel or a failure while
 * storing goes through one handler that undoes the held changes and reports an ImportError.
 */
#include "core/import/cardimport.h"

#include "archive/archives.h"
#include "common/programfolder.h"
#include "common/textrules.h"
#include "core/backup/backupcontents.h"
#include "core/backup/backupwriter.h"
#include "core/output/xlsxworkbook.h"

#include <QDir>
#include <QHash>

namespace {
using S = ShooterLayout;
using W = WeaponLayout;

// Makes texts that differ in case or spacing compare equal: "Rossi  Mario" and "ROSSI MARIO" give
// the same key.
QString Folded(const QString& text) {
    return UpperAscii(text).simplified();
}

// The keys a card is known by: a shooter's fiscal code and name with birth date, a weapon's serial.
template <class Card> QStringList KeysOf(const Card& card) {
    // The leading letter keeps the kinds of key apart in one hash. An empty value gives no key;
    // otherwise the cards that lack a code would all count as repeats of one another.
    QStringList keys;
    if constexpr (std::is_same_v<Card, TSchedaTiratore>) {
        if (const QString code = Folded(card.text(S::CodFisc)); !code.isEmpty())
            keys.append(u'C' + code);
        // A name without a date of birth gives no key, since two people may share a name. The
        // separator keeps the two parts from running together.
        const QString name = Folded(card.text(S::Tiratore)), born = card.text(S::DataNasc).trimmed();
        if (!name.isEmpty() && !born.isEmpty())
            keys.append(u'N' + name + u'\x1f' + born);
    } else {
        if (const QString serial = Folded(card.text(W::Matricola)); !serial.isEmpty())
            keys.append(u'M' + serial);
    }
    return keys;
}

// Reads the archive once into a hash, then walks the rows in file order, so the cost grows with
// cards plus rows and not with their product.
template <class Card> void FindDuplicates(ImportPlan& plan) {
    QHash<QString, int> inArchive; // the last card in file order with the key
    CardArchive<Card> archive;
    archive.Open();
    archive.ReadAll([&](int number, const Card& card) {
        for (const QString& key : KeysOf(card))
            inArchive.insert(key, number);
    });
    archive.Close();
    QHash<QString, int> inRows;
    for (int index = 0; index < plan.rows.size(); ++index) {
        PlannedRow& planned = plan.rows[index];
        if (planned.row.blank)
            continue;
        const QStringList keys = KeysOf(Card::fromBytes(planned.row.card()));
        for (const QString& key : keys) {
            // The keys are tried in the order KeysOf gives them, so a match by fiscal code comes
            // before one by name and birth date. A key not found gives 0, which leaves the next
            // key its turn.
            if (planned.archiveMatch == 0)
                planned.archiveMatch = inArchive.value(key);
            if (planned.earlierMatch < 0)
                planned.earlierMatch = inRows.value(key, -1);
        }
        // Entered after the lookups, or the row would match itself. The first row with a key keeps
        // it: if rows 0, 3 and 7 share a serial, both 3 and 7 point to 0.
        for (const QString& key : keys)
            if (!inRows.contains(key))
                inRows.insert(key, index);
    }
}

// The empty fields of target take the row's texts; true when one did.
template <class Card> bool FillEmptyFields(Card& target, const Card& row) {
    // Stays false when the row has nothing to give, which spares the caller a write and keeps the
    // card out of the updated count.
    bool changed = false;
    for (int field = 0; field < Card::FieldCount; ++field) {
        const auto f = typename Card::Field(field);
        if (target.stored(f).isEmpty() && !row.stored(f).isEmpty()) {
            target.setText(f, row.text(f));
            changed = true;
        }
    }
    return changed;
}

// Thrown when the progress callback answers false, so that a cancel takes the same undo path as a
// failure.
struct Cancelled {};

template <class Card>
ImportOutcome Store(const ImportPlan& plan, DuplicateChoice duplicates, ProblemChoice problems,
                    const ImportProgress& progress, const QString& backup) {
    ImportOutcome outcome;
    // Owners by fiscal code, the last card in file order winning as in the weapon editor.
    QHash<QString, TSchedaTiratore> owners;
    // The shooters are read and closed before the weapon archive is held. An empty code is not
    // entered, so a weapon without a code finds no owner.
    if constexpr (std::is_same_v<Card, TSchedaArma>) {
        ShooterArchive shooters;
        shooters.Open();
        shooters.ReadAll([&](int, const TSchedaTiratore& shooter) {
            if (const QString code = Folded(shooter.text(S::CodFisc)); !code.isEmpty())
                owners.insert(code, shooter);
        });
        shooters.Close();
    }

    // Held from before the first card to after the last or the putting back: another desk's save
    // waits meanwhile, so putting the archive back never cuts a card saved at another desk. An
    // archive that was missing is put back empty, not removed: another desk may have it open already.
    CardArchive<Card> archive;
    // Nothing has been written if this fails, so there is nothing to undo and the backup need not
    // be mentioned.
    try {
        archive.Open();
        archive.BeginHold();
    } catch (const ArchiveError&) {
        throw ImportError(false, ArchiveAccessMessage());
    }
    QList<int> order; // the rows to add, in their order
    // Tells a later duplicate whether the earlier row it repeats is going to be added.
    QList<bool> adding(plan.rows.size(), false);
    QHash<int, Card> completed; // rows to add whose empty fields later rows filled
    // Works on its own copy of the card and hands a shooter's card back unchanged. For a weapon,
    // the owner's data from the shooter card replace what the spreadsheet said.
    const auto withOwner = [&](Card card) {
        if constexpr (std::is_same_v<Card, TSchedaArma>) {
            const auto owner = owners.constFind(Folded(card.text(W::CodFisc)));
            if (owner != owners.cend()) {
                card.setText(W::Proprietario, owner->text(S::Tiratore));
                card.setText(W::CodFisc, owner->text(S::CodFisc));
                card.setText(W::Recapito, owner->text(S::Cel));
            }
        }
        return card;
    };
    try {
        for (int index = 0; index < plan.rows.size(); ++index) {
            const PlannedRow& planned = plan.rows[index];
            if (planned.row.blank)
                continue;
            // Tested before the duplicates, so a row that is both is discarded with its cell
            // problems as the reason. Under ImportEmpty the row goes on, with the unreadable
            // fields left empty.
            if (!planned.row.problems.isEmpty() && problems == ProblemChoice::SkipRow) {
                QStringList reasons;
                for (const CellProblem& problem : planned.row.problems)
                    reasons.append(problem.reason);
                outcome.discarded.append({planned.row.rowNumber, reasons.join(QStringLiteral("; "))});
                continue;
            }
            if (planned.duplicate() && duplicates == DuplicateChoice::Skip) {
                outcome.discarded.append(
                    {planned.row.rowNumber,
                     planned.archiveMatch > 0
                         ? QStringLiteral("già in archivio (scheda %1)").arg(planned.archiveMatch)
                         : QStringLiteral("ripete la riga %1")
                               .arg(plan.rows[planned.earlierMatch].row.rowNumber)});
                continue;
            }
            if (planned.duplicate() && duplicates == DuplicateChoice::UpdateEmptyFields) {
                const Card card = withOwner(Card::fromBytes(planned.row.card()));
                if (planned.archiveMatch > 0) {
                    // Read afresh for each row, since an earlier row of this import may have
                    // filled some of the card's fields already.
                    Card target = archive.Read(planned.archiveMatch);
                    if (FillEmptyFields(target, card)) {
                        archive.Write(planned.archiveMatch, target);
                        ++outcome.updated;
                    }
                } else if (adding[planned.earlierMatch]) {
                    // The earlier row is not in the archive yet, so its card is completed in
                    // memory and written with its batch. If rows 9 and 12 both repeat row 4, the
                    // second fills what the first left empty.
                    const int earlier = planned.earlierMatch;
                    if (!completed.contains(earlier))
                        completed.insert(earlier, withOwner(Card::fromBytes(plan.rows[earlier].row.card())));
                    FillEmptyFields(completed[earlier], card);
                }
                continue;
            }
            // Reached by rows without a match and, under AddAnyway, by duplicates too.
            order.append(index);
            adding[index] = true;
        }
        // In batches: one lock and one sync for each, and a chance to cancel between them.
        constexpr int kBatch = 1024;
        const int total = int(order.size());
        QByteArray batch;
        // With 2500 cards, done goes through 0, 1024, 2048 and 2500. The callback is asked before
        // each batch, so a cancel waits for the batch in hand.
        for (int done = 0; done < total;) {
            if (progress && !progress(done, total))
                throw Cancelled{};
            const int end = std::min(total, done + kBatch);
            batch.clear();
            for (int i = done; i < end; ++i) {
                const int index = order[i];
                batch += completed.contains(index)
                             ? completed.value(index).bytes()
                             : withOwner(Card::fromBytes(plan.rows[index].row.card())).bytes();
            }
            archive.AppendMany(batch);
            outcome.added += end - done;
            done = end;
        }
        // Reports completion and is the last chance to cancel: the cards are written by now, but
        // can still be undone.
        if (progress && !progress(total, total))
            throw Cancelled{};
        // Closed inside the try, so that an error in closing also leads to the undo.
        archive.Close();
    } catch (...) {
        // The undo has a try of its own: an error escaping from it would replace the one being
        // handled and leave the archive unclosed.
        bool putBack = true;
        try {
            archive.UndoHeld();
        } catch (const ArchiveError&) {
            putBack = false;
        }
        archive.Close();
        const QString kept =
            putBack ? QString()
                    : QStringLiteral("\nL'archivio non è stato ripristinato: recuperare i dati dal "
                                     "backup %1.")
                          .arg(QDir::toNativeSeparators(backup));
        // Throws the pending exception again to tell a cancel from a failure; both messages carry
        // the backup's path when the undo failed.
        try {
            throw;
        } catch (const Cancelled&) {
            throw ImportError(true,
                              QStringLiteral("Importazione annullata: l'archivio non è cambiato.") + kept);
        } catch (...) {
            throw ImportError(false, ArchiveAccessMessage() + kept);
        }
    }
    return outcome;
}
} // namespace

ImportPlan PlanImport(ImportKind kind, QList<ImportedRow> rows) {
    ImportPlan plan;
    plan.kind = kind;
    plan.rows.reserve(rows.size());
    // The rows are moved, not copied, and start as matching nothing: card 0 and row -1.
    for (ImportedRow& row : rows)
        plan.rows.append({std::move(row), 0, -1});
    rows.clear();
    if (kind == ImportKind::Shooters)
        FindDuplicates<TSchedaTiratore>(plan);
    else
        FindDuplicates<TSchedaArma>(plan);
    return plan;
}

QString OutcomeText(const ImportOutcome& outcome) {
    return QStringLiteral("%1 schede aggiunte, %2 aggiornate, %3 scartate")
        .arg(outcome.added)
        .arg(outcome.updated)
        .arg(outcome.discarded.size());
}

ImportOutcome RunImport(const ImportPlan& plan, DuplicateChoice duplicates, ProblemChoice problems,
                        const QDateTime& now, const ImportProgress& progress) {
    const QString folder = ProgramFolder::path();
    const QString backup =
        Backup::FreePath(folder, QStringLiteral("Radavadi-prima-dell-importazione-%1.zip")
                                     .arg(now.toString(QStringLiteral("yyyy-MM-dd-HHmm"))));
    // The backup comes before the archive is opened for writing, and a failure here stops the
    // import while nothing has changed.
    try {
        Backup::WriteBackup(folder, backup, now);
    } catch (const Backup::Error&) {
        throw ImportError(false, QStringLiteral("Non è stato possibile scrivere il backup dei dati prima "
                                                "dell'importazione: l'archivio non è cambiato."));
    }
    ImportOutcome outcome = plan.kind == ImportKind::Shooters
                                ? Store<TSchedaTiratore>(plan, duplicates, problems, progress, backup)
                                : Store<TSchedaArma>(plan, duplicates, problems, progress, backup);
    outcome.backupPath = backup;
    return outcome;
}

void SaveDiscardedRows(const QString& path, const QList<DiscardedRow>& rows) {
    // Two cells for each row in one flat list: the reason of row 3 is cells[7]. The writer
    // receives views into these arrays, so the list is complete before the call and outlives it.
    QList<QByteArray> cells;
    for (const DiscardedRow& row : rows) {
        cells.append(QByteArray::number(row.rowNumber));
        cells.append(EncodeWindows1252(row.reason));
    }
    WriteXlsxWorkbook(path,
                      {QStringLiteral("Righe scartate"),
                       {{QStringLiteral("Riga"), XlsxCellKind::Whole}, {QStringLiteral("Motivo")}}},
                      int(rows.size()),
                      [&](int row, int column) { return QByteArrayView(cells[row * 2 + column]); });
}
