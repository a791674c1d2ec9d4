#pragma once
// Reads a whole archive into export grid rows: the chosen fields of every card, in file order,
// trimmed as every text leaving a card is, still in the stored code page.

#include "archive/archives.h"
#include "output/exportscreen.h"

#include <vector>

inline constexpr int kProgressEveryCards = 256;

// Nothing when the archive holds no card or cannot be opened: the grid keeps its empty rows.
// A failure while reading ends quietly; the cards read until then stay, the other rows are empty.
template <class Card>
std::optional<ExportRows> ReadArchiveRows(const QList<typename Card::Field>& fields,
                                          const ReadProgress& progress) {
    std::vector<CardFieldSpec> specs;
    for (const auto field : fields)
        specs.push_back(Card::fieldSpec(field));
    ExportRows rows(static_cast<int>(specs.size()));
    int count = 0;
    try {
        CardArchive<Card> archive;
        archive.Open();
        count = archive.Count();
        if (count == 0)
            return std::nullopt;
        rows.reserve(count);
        std::vector<QByteArrayView> cells(specs.size());
        archive.ReadAllRaw([&](int number, const char* raw) {
            for (size_t i = 0; i < specs.size(); ++i)
                cells[i] = TrimmedBytes(StoredBytes(raw, specs[i]));
            rows.appendCardRow(cells.data());
            // A card takes far less time than a look at the clock: told every few hundred cards,
            // the progress still moves many times a second.
            if (number % kProgressEveryCards == 0 || number == count)
                progress(number, count);
        });
    } catch (const std::exception&) {
        if (count == 0)
            return std::nullopt;
    }
    rows.padTo(count);
    return rows;
}

// A grid column after the number: the field it shows and the column's width in the document.
template <class Card> struct CardColumn {
    GridColumn grid;
    typename Card::Field field;
    int exportWidth;
};

// A field the grid does not show, read for the .xlsx alone, and its name there.
template <class Card> struct HiddenField {
    QString name;
    typename Card::Field field;
};

// Completes a screen's setup from its card columns: the number column, then one grid column and
// one exported column per card column, the hidden fields, and the archive reading.
template <class Card>
ExportSetup WithCardColumns(ExportSetup setup, const QList<CardColumn<Card>>& columns,
                            const QList<HiddenField<Card>>& hidden = {}) {
    setup.grid = {{QStringLiteral("colNum"), QStringLiteral("N."), 60, true}};
    QList<typename Card::Field> fields;
    for (const CardColumn<Card>& column : columns) {
        setup.grid.append(column.grid);
        setup.sheet.columns.append({column.grid.header, column.exportWidth});
        fields.append(column.field);
    }
    for (const HiddenField<Card>& field : hidden) {
        setup.hiddenFields.append(field.name);
        fields.append(field.field);
    }
    setup.readArchive = [fields](const ReadProgress& progress) {
        return ReadArchiveRows<Card>(fields, progress);
    };
    return setup;
}
