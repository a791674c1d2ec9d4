#include "core/board/datachecks.h"

#include "common/fiscalcode.h"
#include "common/textrules.h"
#include "common/vatnumber.h"
#include "core/board/fiscaldecode.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace {
constexpr int kNumbersShown = 10;

// A company as owner has its VAT number in place of a fiscal code.
void checkVatNumber(const QString& number, int index, QList<DataIssue>& issues) {
    if (number.size() != 11)
        issues.append({index, QStringLiteral("Partita IVA di %1 cifre invece di 11").arg(number.size())});
    else if (!VatNumberIsCorrect(number))
        issues.append({index, QStringLiteral("Partita IVA errata: la cifra di controllo non corrisponde")});
}

void checkFiscalCode(const ShooterFacts& card, int index, QList<DataIssue>& issues) {
    const QString code = UpperAscii(card.fiscalCode);
    if (code.isEmpty())
        return;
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
    const QDate born = ParseDateText(Trim(card.birth));
    if (born.isValid() &&
        (born.day() != birth->day || born.month() != birth->month || born.year() % 100 != birth->year))
        issues.append({index, QStringLiteral("Data di nascita diversa da quella del codice fiscale "
                                             "(%1/%2/..%3)")
                                  .arg(birth->day, 2, 10, QLatin1Char('0'))
                                  .arg(birth->month, 2, 10, QLatin1Char('0'))
                                  .arg(birth->year, 2, 10, QLatin1Char('0'))});
    const QString sex = UpperAscii(Trim(card.sex));
    if ((sex == u"M" || sex == u"F") && sex.at(0) != birth->sex)
        issues.append(
            {index, QStringLiteral("Sesso diverso da quello del codice fiscale (%1)").arg(birth->sex)});
}

void checkDate(const StoredDay& day, const char* label, bool required, int index, QList<DataIssue>& issues) {
    if (day.empty()) {
        if (required)
            issues.append({index, QStringLiteral("Data mancante: ") + QString::fromUtf8(label)});
    } else if (!day.valid()) {
        issues.append({index, QStringLiteral("Data non valida in ") + QString::fromUtf8(label) +
                                  QStringLiteral(": «") + day.invalidText() + QStringLiteral("»")});
    }
}

} // namespace

QList<DataIssue> CheckShooterData(const QList<ShooterFacts>& cards) {
    // Cards sharing one fiscal code, found first so that each card's findings stay together. Each
    // code keeps its count and its first few card numbers: a few numbers are enough to find the
    // others, and a code on thousands of cards must not make thousands of long texts.
    struct Sharing {
        int count = 0;
        std::array<int, kNumbersShown> numbers{};
    };
    QHash<QString, int> groupOfCode;
    std::vector<Sharing> groups;
    std::vector<int> groupOfCard(static_cast<size_t>(cards.size()), -1);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QString code = UpperAscii(cards[i].fiscalCode);
        if (code.isEmpty())
            continue;
        const auto found = groupOfCode.constFind(code);
        const int group = found != groupOfCode.cend() ? found.value() : static_cast<int>(groups.size());
        if (group == static_cast<int>(groups.size())) {
            groupOfCode.insert(code, group);
            groups.emplace_back();
        }
        Sharing& sharing = groups[static_cast<size_t>(group)];
        if (sharing.count < kNumbersShown)
            sharing.numbers[static_cast<size_t>(sharing.count)] = cards[i].number;
        ++sharing.count;
        groupOfCard[static_cast<size_t>(i)] = group;
    }

    QList<DataIssue> issues;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const ShooterFacts& card = cards[i];
        const int index = static_cast<int>(i);
        checkFiscalCode(card, index, issues);
        const int group = groupOfCard[static_cast<size_t>(i)];
        if (group >= 0 && groups[static_cast<size_t>(group)].count > 1) {
            const Sharing& sharing = groups[static_cast<size_t>(group)];
            QStringList numbers;
            for (int k = 0; k < std::min(sharing.count, kNumbersShown); ++k)
                numbers.append(QString::number(sharing.numbers[static_cast<size_t>(k)]));
            if (sharing.count > kNumbersShown)
                numbers.append(QStringLiteral("…"));
            issues.append({index, QStringLiteral("Codice fiscale presente in %1 schede (n. %2)")
                                      .arg(sharing.count)
                                      .arg(numbers.join(QStringLiteral(", ")))});
        }
        // The certificate and the membership card's dates are mandatory in the editor; the licence's
        // only apply to shooters who hold one.
        checkDate(card.certificate, "Scadenza certificato medico", true, index, issues);
        checkDate(card.cardIssued, "Data rilascio tessera", true, index, issues);
        checkDate(card.cardExpiry, "Data scadenza tessera", true, index, issues);
        checkDate(card.licenceIssued, "Data rilascio porto d'armi", false, index, issues);
        checkDate(card.licenceExpiry, "Data scadenza porto d'armi", false, index, issues);
    }
    return issues;
}
