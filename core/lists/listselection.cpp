/*
 * Decides from a stored record whether a card is listed. CardFilter prepares each typed text once,
 * in add, as folded text and as code page bytes, so that matches can usually compare bytes without
 * decoding the field. The date and sale rules also work on the trimmed stored bytes.
 */
#include "core/lists/listselection.h"

#include "common/textrules.h"
#include "core/lists/storedtext.h"

#include <array>
#include <cstring>

QDate StoredDate(QByteArrayView text) {
    return ParseDateText(QLatin1String(text.data(), text.size()));
}

void CardFilter::add(const CardFieldSpec& field, const QString& typed) {
    if (Trim(typed).isEmpty())
        return;
    Term term{field, LowerAscii(typed), EncodeWindows1252(LowerAscii(typed))};
    // A character the code page cannot hold would turn into "?" and match a stored "?": such a
    // filter is compared on the decoded text instead.
    term.byBytes = DecodeWindows1252(term.stored) == term.folded;
    m_terms.append(term);
}

bool CardFilter::termMatches(const Term& term, const char* record) {
    if (!term.byBytes)
        return LowerAscii(FieldToText(record, term.field)).contains(term.folded);
    // The field is trimmed but the filter is not: " Rossi" is found in "Mario Rossi" but not in
    // "Rossi".
    const QByteArrayView text = TrimmedStoredBytes(record, term.field);
    if (text.size() < term.stored.size())
        return false;
    std::array<char, 256> folded{};
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i)
        folded[static_cast<size_t>(i)] = FoldListByte(text[i]);
    return QByteArrayView(folded.data(), size).contains(term.stored);
}

bool CardFilter::matches(const char* record) const {
    for (const Term& term : m_terms) {
        if (!termMatches(term, record))
            return false;
    }
    return true;
}

bool DateExpired(const char* record, const CardFieldSpec& field, const QDate& today) {
    const QDate date = StoredDate(TrimmedStoredBytes(record, field));
    // A card whose date is today has not expired yet.
    return date.isValid() && today > date;
}

bool MarkedForSale(const char* record, const CardFieldSpec& field) {
    // Byte EC is "ì" in Windows-1252; case counts, so "sì" does not match.
    return TrimmedStoredBytes(record, field) == QByteArrayView("S\xEC", 2);
}
