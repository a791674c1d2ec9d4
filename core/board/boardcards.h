#pragma once
// What the expiry board, the lapsed-owner list and the data checks read of the two archives: the
// few fields they show or check, taken from each card in one sequential pass. Dates are read
// straight from the stored characters.

#include <QDate>
#include <QFlags>
#include <QList>
#include <QSharedData>
#include <QString>

// A stored date field: empty, a valid dd/mm/yyyy date, or something else (kept as text to show).
// Every card read holds five of them: the rare text of a date that is not one is kept apart, so
// that a day takes 16 bytes, not 40.
struct StoredDay {
    struct Text : QSharedData {
        explicit Text(QString stored) : text(std::move(stored)) {}
        QString text;
    };
    QDate date;
    QExplicitlySharedDataPointer<Text> invalid; // the stored text when it is neither empty nor a valid date

    bool valid() const { return date.isValid(); }
    bool empty() const { return !valid() && !invalid; }
    QString invalidText() const { return invalid ? invalid->text : QString(); }
};

struct ShooterFacts {
    int number = 0; // the card's number in the archive
    QString name, sex, birth, fiscalCode, card, mobile, email;
    StoredDay certificate, cardIssued, cardExpiry, licenceIssued, licenceExpiry;
};

struct WeaponFacts {
    int number = 0;
    QString weapon, serial, owner, fiscalCode;
};

// The texts of a shooter card a reader decodes; the dates are always read. Decoding a text costs
// an allocation per card, so each reader asks only for what it uses.
enum class ShooterText {
    Name = 0x01,
    Sex = 0x02,
    Birth = 0x04,
    FiscalCode = 0x08,
    Card = 0x10,
    Mobile = 0x20,
    Email = 0x40,
};
Q_DECLARE_FLAGS(ShooterTexts, ShooterText)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShooterTexts)
inline constexpr ShooterTexts kAllShooterTexts = ShooterText::Name | ShooterText::Sex | ShooterText::Birth |
                                                 ShooterText::FiscalCode | ShooterText::Card |
                                                 ShooterText::Mobile | ShooterText::Email;

// "dd/mm/yyyy" only; anything else is kept as an invalid date with its text.
StoredDay DayFromText(const QString& text);

// The whole archive, in file order, with the texts asked for (the others left empty). Raises
// ArchiveError when it cannot be opened or read.
QList<ShooterFacts> ReadShooterFacts(ShooterTexts texts = kAllShooterTexts);
QList<WeaponFacts> ReadWeaponFacts();
