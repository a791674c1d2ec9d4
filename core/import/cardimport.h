#pragma once
// Storing the rows of a spreadsheet as cards: the rows that repeat a card already in the archive
// (or an earlier row) are found first and shown; then, after a backup of the data, the cards are
// added or updated all together. Cancelling or any failure puts both archives back byte for byte.

#include "core/import/cardmapping.h"

#include <QDateTime>
#include <functional>
#include <stdexcept>

enum class DuplicateChoice { Skip, UpdateEmptyFields, AddAnyway };
enum class ProblemChoice { ImportEmpty, SkipRow };

struct PlannedRow {
    ImportedRow row;
    int archiveMatch = 0;  // the card of the archive it repeats (its number), 0 for none
    int earlierMatch = -1; // the earlier row it repeats (its index), -1 for none
    bool duplicate() const { return archiveMatch > 0 || earlierMatch >= 0; }
};

struct ImportPlan {
    ImportKind kind = ImportKind::Shooters;
    QList<PlannedRow> rows;
};

// Finds the duplicates: shooters by fiscal code, or by name with date of birth; weapons by serial
// number. Reads the archive of that kind in the program folder; throws ArchiveError.
ImportPlan PlanImport(ImportKind kind, QList<ImportedRow> rows);

struct DiscardedRow {
    int rowNumber = 0;
    QString reason;
};

struct ImportOutcome {
    int added = 0;
    int updated = 0;
    QList<DiscardedRow> discarded;
    QString backupPath;
};

// "N schede aggiunte, M aggiornate, K scartate".
QString OutcomeText(const ImportOutcome& outcome);

class ImportError : public std::runtime_error {
public:
    ImportError(bool cancelled, const QString& message)
        : std::runtime_error(message.toStdString()), m_cancelled(cancelled), m_message(message) {}
    bool cancelled() const { return m_cancelled; }
    const QString& message() const { return m_message; }

private:
    bool m_cancelled;
    QString m_message;
};

// Told how many cards are stored out of how many; answers false to cancel.
using ImportProgress = std::function<bool(int done, int total)>;

// Writes a backup of the data into the program folder, then stores the plan's cards. Weapons whose
// fiscal code is on a shooter card take that shooter's name and mobile number as their owner's,
// as the weapon editor's owner import does. Throws ImportError after putting the archives back.
ImportOutcome RunImport(const ImportPlan& plan, DuplicateChoice duplicates, ProblemChoice problems,
                        const QDateTime& now, const ImportProgress& progress = {});

// Saves the discarded rows and their reasons as an .xlsx workbook; throws SpreadsheetWriteError.
void SaveDiscardedRows(const QString& path, const QList<DiscardedRow>& rows);
