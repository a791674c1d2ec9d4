#include "core/board/datachecks.h"

#include "archive/inparts.h"
#include "common/fiscalcode.h"
#include "common/textrules.h"
#include "common/vatnumber.h"
#include "core/board/fiscaldecode.h"
#include "core/board/textkeys.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace {
constexpr int kNumbersShown = 10;
constexpr qsizetype kFetchAhead = 8;

// A company as owner has its VAT number in place of a fiscal code.
void checkVatNumber(const QString& number, int index, QList<DataIssue>& issues) {
    if (number.size() != 11)
        issues.append({index, QStringLiteral("Partita IVA di %1 cifre invece di 11").arg(number.size())});
    else if (!VatNumberIsCorrect(number))
        issues.append({index, QStringLiteral("Partita IVA errata: la cifra di controllo non corrisponde")});
}

void checkFiscalCode(const ShooterTable& cards, qsizetype card, QStringView capitals,
                     QList<DataIssue>& issues) {
    if (capitals.isEmpty())
        return;
    const int index = static_cast<int>(card);
    // The checks read texts; the code is lent to them without a copy.
    const QString code =
        QString::fromRawData(reinterpret_cast<const QChar*>(capitals.data()), capitals.size());
    if (IsAllDigits(code)) {
        checkVatNumber(code, index, issues);
        return;
    }
    switch (CheckFiscalCode(code)) {
    case FiscalCodeCheck::WrongLength:
        issues.append(
            {index, QStringLiteral("Codice fiscale di %1 caratteri invece di 16").arg(code.size())});
        return;
    case FiscalCodeCheck::Wrong:
        issues.append(
            {index, QStringLiteral("Codice fiscale errato: il carattere di controllo non corrisponde")});
        return;
    case FiscalCodeCheck::Valid:
        break;
    }
    const std::optional<FiscalCodeBirth> birth = DecodeFiscalCodeBirth(code);
    if (!birth) {
        issues.append({index, QStringLiteral("Codice fiscale errato: la data di nascita non è leggibile")});
        return;
    }
    if (!birth->exists()) {
        issues.append({index, QStringLiteral("Codice fiscale errato: la data di nascita (%1/%2) non esiste")
                                  .arg(birth->day, 2, 10, QLatin1Char('0'))
                                  .arg(birth->month, 2, 10, QLatin1Char('0'))});
        return;
    }
    const QDate born = ParseDateText(TrimmedView(cards.text(card, ShooterText::Birth)));
    if (born.isValid() &&
        (born.day() != birth->day || born.month() != birth->month || born.year() % 100 != birth->year))
        issues.append({index, QStringLiteral("Data di nascita diversa da quella del codice fiscale "
                                             "(%1/%2/..%3)")
                                  .arg(birth->day, 2, 10, QLatin1Char('0'))
                                  .arg(birth->month, 2, 10, QLatin1Char('0'))
                                  .arg(birth->year, 2, 10, QLatin1Char('0'))});
    KeyBuffer sexBuffer;
    const QStringView sex = UpperAsciiInto(TrimmedView(cards.text(card, ShooterText::Sex)), sexBuffer);
    if ((sex == u"M" || sex == u"F") && sex.front() != birth->sex)
        issues.append(
            {index, QStringLiteral("Sesso diverso da quello del codice fiscale (%1)").arg(birth->sex)});
}

void checkDate(const ShooterTable& cards, qsizetype card, ShooterDate which, const char* label, bool required,
               QList<DataIssue>& issues) {
    const qint32 day = cards.day(card, which);
    const int index = static_cast<int>(card);
    if (day == 0) {
        if (required)
            issues.append({index, QStringLiteral("Data mancante: ") + QString::fromUtf8(label)});
    } else if (day < 0) {
        issues.append({index, QStringLiteral("Data non valida in ") + QString::fromUtf8(label) +
                                  QStringLiteral(": «") + cards.notADate(card, which) + QStringLiteral("»")});
    }
}

// The hash (qHash) of each card's fiscal code with a-z made A-Z, the cards taken in parts at once.
LargeVector<size_t> codeHashes(const ShooterTable& cards) {
    LargeVector<size_t> hashes(static_cast<size_t>(cards.size()));
    RunInParts(PartsFor(cards.size()), cards.size(), [&](int, qsizetype begin, qsizetype end) {
        KeyBuffer buffer;
        for (qsizetype i = begin; i < end; ++i)
            hashes[static_cast<size_t>(i)] =
                qHash(UpperAsciiInto(cards.text(i, ShooterText::FiscalCode), buffer));
    });
    return hashes;
}

} // namespace

QList<DataIssue> CheckShooterData(const ShooterTable& cards) {
    // Cards sharing one fiscal code, found first so that each card's findings stay together: each
    // card's code numbered, and each number counted. Only a code on several cards later names its
    // first few card numbers: a few numbers are enough to find the others, and a code on thousands
    // of cards must not make thousands of long texts.
    const LargeVector<size_t> hashes = codeHashes(cards);
    KeyBuffer buffer;
    TextKeys codes(cards.size(), 16);
    LargeVector<int> cardsWithCode;
    LargeVector<int> codeOfCard(static_cast<size_t>(cards.size()), -1);
    cardsWithCode.reserve(static_cast<size_t>(cards.size()));
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // The codes' slots lie anywhere in the table: each is fetched a few codes ahead, so that
        // numbering them does not wait on memory for each.
        if (i + kFetchAhead < cards.size())
            codes.prefetch(hashes[static_cast<size_t>(i + kFetchAhead)]);
        const QStringView code = UpperAsciiInto(cards.text(i, ShooterText::FiscalCode), buffer);
        if (code.isEmpty())
            continue;
        const int id = codes.add(code, hashes[static_cast<size_t>(i)]);
        if (id == static_cast<int>(cardsWithCode.size()))
            cardsWithCode.push_back(0);
        ++cardsWithCode[static_cast<size_t>(id)];
        codeOfCard[static_cast<size_t>(i)] = id;
    }
    // The card numbers each shared code names, made once for all its cards.
    struct Listed {
        int count = 0;
        QStringList numbers;
    };
    QHash<int, Listed> shared;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const int id = codeOfCard[static_cast<size_t>(i)];
        if (id < 0 || cardsWithCode[static_cast<size_t>(id)] < 2)
            continue;
        Listed& listed = shared[id];
        if (listed.count++ < kNumbersShown)
            listed.numbers.append(QString::number(cards.number(i)));
    }
    QHash<int, QString> sharedNumbers;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        sharedNumbers.insert(it.key(), it->numbers.join(QStringLiteral(", ")) +
                                           (it->count > kNumbersShown ? QStringLiteral(", …") : QString()));

    // Each card's findings depend on that card alone: the cards are checked in parts at once, and
    // the parts' findings joined in file order.
    return CollectInParts<DataIssue>(cards.size(), [&](qsizetype begin, qsizetype end,
                                                       QList<DataIssue>& issues) {
        KeyBuffer code;
        for (qsizetype i = begin; i < end; ++i) {
            const int index = static_cast<int>(i);
            checkFiscalCode(cards, i, UpperAsciiInto(cards.text(i, ShooterText::FiscalCode), code), issues);
            const int id = codeOfCard[static_cast<size_t>(i)];
            if (id >= 0 && cardsWithCode[static_cast<size_t>(id)] > 1) {
                const int count = cardsWithCode[static_cast<size_t>(id)];
                issues.append({index, QStringLiteral("Codice fiscale presente in %1 schede (n. %2)")
                                          .arg(count)
                                          .arg(sharedNumbers.value(id))});
            }
            // The certificate and the membership card's dates are mandatory in the editor; the
            // licence's only apply to shooters who hold one.
            checkDate(cards, i, ShooterDate::Certificate, "Scadenza certificato medico", true, issues);
            checkDate(cards, i, ShooterDate::CardIssued, "Data rilascio tessera", true, issues);
            checkDate(cards, i, ShooterDate::CardExpiry, "Data scadenza tessera", true, issues);
            checkDate(cards, i, ShooterDate::LicenceIssued, "Data rilascio porto d'armi", false, issues);
            checkDate(cards, i, ShooterDate::LicenceExpiry, "Data scadenza porto d'armi", false, issues);
        }
    });
}

QList<DataIssue> CheckShooterData(const QList<ShooterFacts>& cards) {
    return CheckShooterData(ShooterTable(cards));
}
