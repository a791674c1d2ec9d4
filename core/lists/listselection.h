#pragma once
// Which cards a list screen lists: the searches' filters, the expiry summaries' dates and the
// for-sale mark. Every rule reads a stored record directly, so a scan of the whole archive does not
// decode fields it does not need.

#include "archive/cardfield.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// Up to ten filters, each one text sought in one field. A filter is used as typed (a leading space
// counts) with only A-Z folded; a filter that is blank once trimmed is left out.
class CardFilter {
public:
    void add(const CardFieldSpec& field, const QString& typed);
    // How many filters are not blank.
    int count() const { return static_cast<int>(m_terms.size()); }
    // True when every filter occurs in its field (always, with no filters).
    bool matches(const char* record) const;

private:
    struct Term {
        CardFieldSpec field;
        QString folded;    // the typed text with A-Z folded
        QByteArray stored; // the same in the stored code page, when it has all its characters
        bool byBytes = false;
    };
    static bool termMatches(const Term& term, const char* record);
    QList<Term> m_terms;
};

// "dd/mm/yyyy" read straight from stored characters; an invalid date for anything else.
QDate StoredDate(QByteArrayView text);

// True when the field holds a valid "dd/mm/yyyy" date earlier than today, by calendar day. An empty
// or unreadable date is not expired: the card is left out of the summary.
bool DateExpired(const char* record, const CardFieldSpec& field, const QDate& today);

// True when the for-sale mark, trimmed, is exactly "Sì".
bool MarkedForSale(const char* record, const CardFieldSpec& field);
