/*
 * Turns a list of register entries into an Excel workbook with one sheet. A single table of
 * columns pairs a heading and a cell kind with the function that makes the cell's text.
 * WriteRegisterWorkbook takes the headings from that table, then hands WriteXlsxWorkbook a
 * callback that is asked for cells by row and column number. Between calls the callback keeps the
 * fields of the current row and the bytes of the last cell.
 */
#include "deskoutputs/registerexport.h"

#include "archive/cardfield.h"
#include "core/desk/registerfields.h"
#include "core/desk/registerperiod.h"
#include "core/output/xlsxworkbook.h"

#include <QStringList>
#include <vector>

namespace {
QString ammunition(const QMap<QString, QString>& fields) {
    return fields.value(RegisterFields::Munizioni).trimmed();
}

// The sheet's columns, each with how it reads an entry.
struct Column {
    XlsxColumn column;
    // A plain function pointer, so the lambdas in the table cannot capture: what they need has to
    // come in through the two parameters.
    QString (*text)(const RegisterEntry& entry, const QMap<QString, QString>& fields);
};

// The order here is the order on the sheet. Headings and cells are both looked up in this table,
// so moving or adding a row keeps them in step. It is built at the first call and shared
// afterwards.
const std::vector<Column>& columns() {
    using F = QMap<QString, QString>;
    static const std::vector<Column> table = {
        {{QStringLiteral("N."), XlsxCellKind::Whole},
         [](const RegisterEntry& e, const F&) { return QString::number(e.sequence); }},
        {{QStringLiteral("Tipo"), XlsxCellKind::Text},
         [](const RegisterEntry& e, const F&) { return EntryKindName(e.kind); }},
        {{QStringLiteral("Riferita alla voce n."), XlsxCellKind::Whole},
         [](const RegisterEntry& e, const F&) {
             // A refersTo of 0 stands for no reference and leaves the cell empty instead of
             // showing a 0.
             return e.refersTo ? QString::number(e.refersTo) : QString();
         }},
        {{QStringLiteral("Data"), XlsxCellKind::Date},
         [](const RegisterEntry& e, const F&) {
             // Day and hour are both converted to local time, so that they agree: one hour ahead
             // of UTC, an entry of 23:30 UTC on 17/12/2026 goes under 18/12/2026 at 00:30:00.
             return e.time.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"));
         }},
        {{QStringLiteral("Ora"), XlsxCellKind::Text},
         [](const RegisterEntry& e, const F&) {
             return e.time.toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
         }},
        {{QStringLiteral("Nominativo"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return EntryName(f); }},
        {{QStringLiteral("Tessera n."), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return f.value(RegisterFields::Tessera); }},
        {{QStringLiteral("Codice fiscale"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return f.value(RegisterFields::CodiceFiscale); }},
        {{QStringLiteral("Postazione"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return f.value(RegisterFields::Postazione); }},
        {{QStringLiteral("Disciplina"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return f.value(RegisterFields::Disciplina); }},
        {{QStringLiteral("Armi"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return EntryWeapons(f); }},
        {{QStringLiteral("Munizioni"), XlsxCellKind::Whole},
         [](const RegisterEntry&, const F& f) { return ammunition(f); }},
        {{QStringLiteral("Note"), XlsxCellKind::Text},
         [](const RegisterEntry&, const F& f) { return EntryNotes(f); }},
    };
    return table;
}
} // namespace

void WriteRegisterWorkbook(const QString& path, const QList<RegisterEntry>& entries) {
    XlsxSheet sheet{QStringLiteral("Registro presenze"), {}};
    for (const Column& column : columns())
        sheet.columns.append(column.column);
    const EntriesBySequence bySequence = IndexBySequence(entries);
    QMap<QString, QString> fields;
    // No row has the number -1, so the first cell asked for always fills the fields.
    int fieldsRow = -1;
    // Declared outside the callback because the view it returns points into these bytes; a local
    // array would be gone before the writer read them. The next call overwrites them.
    QByteArray cell;
    WriteXlsxWorkbook(path, sheet, static_cast<int>(entries.size()), [&](int row, int column) {
        const RegisterEntry& entry = entries.at(row);
        // The fields are worked out again when the row changes, not for all thirteen cells of a
        // row. Cells asked for in another order would still come out right, just more slowly.
        if (row != fieldsRow) {
            fields = EntryFields(entry, bySequence);
            fieldsRow = row;
        }
        cell = EncodeWindows1252(columns()[static_cast<size_t>(column)].text(entry, fields));
        return QByteArrayView(cell);
    });
}
