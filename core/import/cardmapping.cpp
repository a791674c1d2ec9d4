/*
 * Turns spreadsheet rows into card bytes. The columns get their targets either from the words in
 * their headers or from the choice remembered for the same headers; both give a list parallel to
 * the columns. Row conversion follows that list, reads each cell by the kind of its field and
 * packs the finished card. A cell that cannot be read adds a problem with its reason and nothing
 * to the field, so it is left to the caller whether the row is used. Headers, yes/no words, sexes
 * and month names go through the same normalising before they are compared.
 */
#include "core/import/cardmapping.h"

#include "archive/records.h"
#include "common/fiscalcode.h"
#include "common/programsettings.h"
#include "common/textrules.h"
#include "common/vatnumber.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <array>

namespace {
using S = ShooterLayout;
using W = WeaponLayout;

// One header text and the fields it may stand for. More than one target serves headers that a
// sheet repeats, such as the dates of a membership card and of a firearms licence.
struct Alias {
    const char* header;                 // as Normalized() makes it
    std::initializer_list<int> targets; // the first one still free is taken
};

// Lower case, accents dropped, anything but letters and digits a single blank.
QString Normalized(const QString& header) {
    QString plain;
    // Form D splits an accented letter into the letter and a combining mark, and the mark is then
    // dropped without leaving a blank. "Città" becomes "citta", "Porto d'armi" becomes "porto d
    // armi" and "Tessera n." becomes "tessera n".
    for (const QChar c : header.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber())
            plain += c.toLower();
        else if (c.category() != QChar::Mark_NonSpacing)
            plain += u' ';
    }
    return plain.simplified();
}

// The headers must be written as Normalized() returns them, without capitals, accents or
// punctuation, or they cannot match. The whole header is compared, not a part of it, so each
// wording needs its own line. A second line with the same header would have no effect, because the
// search ends at the first.
const std::initializer_list<Alias>& ShooterAliases() {
    static const std::initializer_list<Alias> aliases = {
        {"cognome e nome", {S::Tiratore}},
        {"cognome nome", {S::Tiratore}},
        {"nominativo", {S::Tiratore}},
        {"tiratore", {S::Tiratore}},
        {"socio", {S::Tiratore}},
        {"cognome", {ImportTarget::Surname}},
        {"nome", {ImportTarget::GivenName}},
        {"sesso", {S::Sesso}},
        {"genere", {S::Sesso}},
        {"data di nascita", {S::DataNasc}},
        {"data nascita", {S::DataNasc}},
        {"nato il", {S::DataNasc}},
        {"nascita", {S::DataNasc}},
        {"cittadinanza", {S::Cittadinanza}},
        {"nazionalita", {S::Cittadinanza}},
        {"luogo di nascita", {S::LuogoNasc}},
        {"luogo nascita", {S::LuogoNasc}},
        {"nato a", {S::LuogoNasc}},
        {"indirizzo", {S::Indirizzo}},
        {"indirizzo residenza", {S::Indirizzo}},
        {"residenza", {S::Indirizzo}},
        {"via", {S::Indirizzo}},
        {"citta", {S::Citta}},
        {"comune", {S::Citta}},
        {"localita", {S::Citta}},
        {"cap", {S::Cap}},
        {"nazione", {S::Nazione}},
        {"stato", {S::Nazione}},
        {"cf", {S::CodFisc}},
        {"c f", {S::CodFisc}},
        {"codice fiscale", {S::CodFisc}},
        {"cod fisc", {S::CodFisc}},
        {"codfisc", {S::CodFisc}},
        {"gruppo sanguigno", {S::Gruppo}},
        {"professione", {S::Professione}},
        {"scadenza certificato", {S::Studio}},
        {"scadenza certificato medico", {S::Studio}},
        {"scad certificato medico", {S::Studio}},
        {"certificato medico data scadenza", {S::Studio}},
        {"certificato medico", {S::Studio}},
        {"ente", {S::Ente}},
        {"ente sportivo", {S::Ente}},
        {"ente sportivo di affiliazione", {S::Ente}},
        {"email", {S::Email}},
        {"e mail", {S::Email}},
        {"posta elettronica", {S::Email}},
        {"telefono", {S::Tel}},
        {"tel", {S::Tel}},
        {"tel casa", {S::Tel}},
        {"cellulare", {S::Cel}},
        {"cell", {S::Cel}},
        {"tel cellulare", {S::Cel}},
        {"tessera", {S::Tessera}},
        {"tessera n", {S::Tessera}},
        {"n tessera", {S::Tessera}},
        {"numero tessera", {S::Tessera}},
        {"quota", {S::Quota}},
        {"quota associativa", {S::Quota}},
        {"tessera data rilascio", {S::InizioTes}},
        {"rilascio tessera", {S::InizioTes}},
        {"tessera data scadenza", {S::FineTes}},
        {"scadenza tessera", {S::FineTes}},
        {"data rilascio", {S::InizioTes, S::InizioPor}},
        {"data scadenza", {S::FineTes, S::FinePor}},
        {"armi", {S::Armi}},
        {"armi utilizzate", {S::Armi}},
        {"porto d armi", {S::Porto}},
        {"porto armi", {S::Porto}},
        {"porto d armi data rilascio", {S::InizioPor}},
        {"rilascio porto d armi", {S::InizioPor}},
        {"porto d armi data scadenza", {S::FinePor}},
        {"scadenza porto d armi", {S::FinePor}},
        {"note", {S::Note}},
        {"annotazioni", {S::Note}},
    };
    return aliases;
}

// Here the fiscal code and the telephone headers belong to the weapon's owner. Several headers
// share a target, and the first such column in the sheet takes it. The field names do not follow
// the headers closely: the type of weapon goes to Munizioni, the make and model to Arma.
const std::initializer_list<Alias>& WeaponAliases() {
    static const std::initializer_list<Alias> aliases = {
        {"tipo arma", {W::Munizioni}},
        {"tipo", {W::Munizioni}},
        {"marca e modello", {W::Arma}},
        {"arma", {W::Arma}},
        {"modello", {W::Arma}},
        {"accessori", {W::Accessori}},
        {"calibro", {W::Calibro}},
        {"anno", {W::Anno}},
        {"matricola", {W::Matricola}},
        {"matricola n", {W::Matricola}},
        {"n matricola", {W::Matricola}},
        {"numero di matricola", {W::Matricola}},
        {"peso", {W::Peso}},
        {"peso in kg", {W::Peso}},
        {"componenti", {W::Componenti}},
        {"dimensioni", {W::Dimensioni}},
        {"luogo conservazione", {W::Luogo}},
        {"luogo", {W::Luogo}},
        {"proprietario", {W::Proprietario}},
        {"detentore", {W::Proprietario}},
        {"cf", {W::CodFisc}},
        {"c f", {W::CodFisc}},
        {"codice fiscale", {W::CodFisc}},
        {"cod fisc", {W::CodFisc}},
        {"recapito", {W::Recapito}},
        {"tel cellulare", {W::Recapito}},
        {"cellulare", {W::Recapito}},
        {"telefono", {W::Recapito}},
        {"note", {W::Note}},
        {"valore", {W::Prezzo}},
        {"prezzo", {W::Prezzo}},
        {"in vendita", {W::Segnala}},
        {"vendita", {W::Segnala}},
    };
    return aliases;
}

// Indexed by field number, so the order must be that of the layout: a field put into the middle of
// the layout needs its label at the same place here. Fields past the last label hold a null
// pointer.
const char* const kShooterLabels[S::FieldCount] = {"Cognome e nome",
                                                   "Sesso",
                                                   "Data di nascita",
                                                   "Cittadinanza",
                                                   "Luogo di nascita",
                                                   "Indirizzo residenza",
                                                   "Città",
                                                   "CAP",
                                                   "Nazione",
                                                   "Codice fiscale",
                                                   "Gruppo sanguigno",
                                                   "Professione",
                                                   "Scadenza certificato medico",
                                                   "Ente sportivo di affiliazione",
                                                   "E-mail",
                                                   "Tel. casa",
                                                   "Tel. cellulare",
                                                   "Tessera n.",
                                                   "Quota",
                                                   "Tessera: data rilascio",
                                                   "Tessera: data scadenza",
                                                   "Armi utilizzate",
                                                   "Porto d'armi",
                                                   "Porto d'armi: data rilascio",
                                                   "Porto d'armi: data scadenza",
                                                   "Note"};
// Indexed by the weapon layout's field numbers, under the same rule of order.
const char* const kWeaponLabels[W::FieldCount] = {
    "Marca e modello", "Accessori",      "Calibro",        "Anno",      "Matricola n.",
    "Peso in kg",      "Componenti",     "Dimensioni",     "Tipo arma", "Luogo conservazione",
    "Proprietario",    "Codice fiscale", "Tel. cellulare", "Note",      "Valore",
    "In vendita"};
// The attachments are not imported: a spreadsheet holds no files.
constexpr int kShooterImported = S::Note + 1;
// Both limits count from field 0, so the imported fields have to stand together at the start of
// their layout.
constexpr int kWeaponImported = W::Segnala + 1;

// Selects how ConvertCell reads a cell and which problem it reports.
enum class FieldKind { Text, Date, Money, FiscalCode, Sex, ForSale };

// The two layouts number their fields independently, so a field number has a meaning only together
// with the kind. A new date or money field must be listed here, or it is taken over as plain text.
FieldKind KindOf(ImportKind kind, int field) {
    if (kind == ImportKind::Shooters) {
        switch (field) {
        case S::DataNasc:
        // This field holds the expiry of the medical certificate, as the header table shows, and
        // is therefore read as a date.
        case S::Studio:
        case S::InizioTes:
        case S::FineTes:
        case S::InizioPor:
        case S::FinePor:
            return FieldKind::Date;
        case S::Quota:
            return FieldKind::Money;
        case S::CodFisc:
            return FieldKind::FiscalCode;
        case S::Sesso:
            return FieldKind::Sex;
        default:
            return FieldKind::Text;
        }
    }
    switch (field) {
    case W::Prezzo:
        return FieldKind::Money;
    case W::CodFisc:
        return FieldKind::FiscalCode;
    case W::Segnala:
        return FieldKind::ForSale;
    default:
        return FieldKind::Text;
    }
}

// Expects a name that went through Normalized(), in lower case. Gives 1 to 12, or 0 for an unknown
// name, which later makes the date invalid. September has two short forms, "set" and "sett".
int MonthOfName(const QString& name) {
    static const std::array<const char*, 12> months = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                       "lug", "ago", "set", "ott", "nov", "dic"};
    static const std::array<const char*, 12> full = {"gennaio",   "febbraio", "marzo",    "aprile",
                                                     "maggio",    "giugno",   "luglio",   "agosto",
                                                     "settembre", "ottobre",  "novembre", "dicembre"};
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(months[i]) || name == QLatin1String(full[i]) ||
            (name == QLatin1String("sett") && i == 8))
            return i + 1;
    return 0;
}

// Turns one non-empty cell into its field's text; an empty result with a reason when it cannot.
QString ConvertCell(FieldKind kind, const SheetCell& cell, const QDate& today, QString& reason) {
    // The trimmed text serves for reading and for the reasons; a plain text field takes the cell's
    // text as it stands.
    const QString text = cell.text.trimmed();
    switch (kind) {
    case FieldKind::Text:
        return cell.kind == SheetCell::Kind::Number ? ShortNumberText(cell.number) : cell.text;
    case FieldKind::Date: {
        // A number in a date column is taken as a spreadsheet's day count, since a sheet may hold
        // a date without its date format.
        QDate date = cell.kind == SheetCell::Kind::Date     ? cell.date
                     : cell.kind == SheetCell::Kind::Number ? SpreadsheetSerialDate(cell.number)
                                                            : ReadWrittenDate(text, today);
        // Limits the year to four digits: 1/1/0099 is a valid date for QDate but is refused here.
        if (date.isValid() && date.year() >= 1000 && date.year() <= 9999)
            return DateText(date);
        reason = QStringLiteral("data non riconosciuta: %1").arg(text);
        return {};
    }
    case FieldKind::Money: {
        // Six fixed decimals keep large or small values out of exponent notation, and the comma is
        // the decimal sign the formatter is given: 12.5 is passed on as "12,500000". Written
        // amounts end in the same formatter.
        const QString money = cell.kind == SheetCell::Kind::Number
                                  ? FormatMoneyText(QString::number(cell.number, 'f', 6).replace(u'.', u','))
                                  : ReadWrittenAmount(text);
        // Either way of reading may give an empty text, so the reason is set here for both.
        if (money.isEmpty())
            reason = QStringLiteral("importo non riconosciuto: %1").arg(text);
        return money;
    }
    case FieldKind::FiscalCode: {
        // The blanks are removed from a copy, because the reason quotes the cell as it was
        // written.
        const QString code = UpperAscii(QString(text).remove(u' '));
        // Eleven digits make a VAT number, which has a check of its own; anything else must pass
        // as a fiscal code. "123 456 789 01" loses its blanks, counts eleven digits and goes to
        // the VAT check.
        const bool vat = code.size() == 11 && IsAllDigits(code);
        if (vat ? VatNumberIsCorrect(code) : CheckFiscalCode(code) == FiscalCodeCheck::Valid)
            return code;
        reason = vat ? QStringLiteral("partita IVA non valida: %1").arg(text)
                     : QStringLiteral("codice fiscale non valido: %1").arg(text);
        return {};
    }
    case FieldKind::Sex: {
        // After normalising, "M.", "m" and "Maschio" need no separate cases for the point or the
        // capital.
        const QString word = Normalized(text);
        if (word == QLatin1String("m") || word == QLatin1String("maschio") || word == QLatin1String("uomo"))
            return QStringLiteral("M");
        if (word == QLatin1String("f") || word == QLatin1String("femmina") || word == QLatin1String("donna"))
            return QStringLiteral("F");
        reason = QStringLiteral("sesso non riconosciuto (M o F): %1").arg(text);
        return {};
    }
    case FieldKind::ForSale: {
        // "Sì" arrives here as "si", so the list needs no accented form. A word in neither list is
        // reported and does not count as a no.
        const QString word = Normalized(text);
        for (const char* yes : {"si", "s", "x", "1", "vero", "yes", "true"})
            if (word == QLatin1String(yes))
                return ForSaleYes();
        for (const char* no : {"no", "n", "0", "falso", "false"})
            if (word == QLatin1String(no))
                return ForSaleNo();
        reason = QStringLiteral("in vendita: Sì o No, non %1").arg(text);
        return {};
    }
    }
    return {};
}

// The key depends on the kind and on the headers in their order. A change of case or accents still
// finds the stored choice; a column added, moved or renamed does not. The separator cannot occur
// in a normalised header, so "a b", "c" and "a", "b c" give different keys. The digest keeps the
// key short however many columns there are.
QString SettingsKey(ImportKind kind, const QStringList& headers) {
    QStringList normalized;
    for (const QString& header : headers)
        normalized.append(Normalized(header));
    const QByteArray digest =
        QCryptographicHash::hash(normalized.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Importazione/%1-%2")
        .arg(kind == ImportKind::Shooters ? QStringLiteral("tiratori") : QStringLiteral("armi"),
             QString::fromLatin1(digest));
}

// Guards the indexes into the label tables and the field texts, also against numbers read back
// from the settings. Surname and given name are targets for shooters alone, as weapon cards have
// no name to join from them.
bool IsTarget(ImportKind kind, int target) {
    const int imported = kind == ImportKind::Shooters ? kShooterImported : kWeaponImported;
    return target == ImportTarget::Ignore || (target >= 0 && target < imported) ||
           (kind == ImportKind::Shooters &&
            (target == ImportTarget::Surname || target == ImportTarget::GivenName));
}
} // namespace

// Undoes the packing of setCard: a byte other than zero stands for itself, and a zero is followed
// by the length of its run. The bytes 'A', 0, 3 give 'A' and three zeros.
QByteArray ImportedRow::card() const {
    QByteArray bytes;
    // A starting capacity to spare reallocations, not a limit on the card's size.
    bytes.reserve(4096);
    for (qsizetype i = 0; i < m_packed.size(); ++i) {
        // The length is read as unsigned, since a run may reach 255 and a plain char may be
        // signed.
        if (m_packed[i] != '\0')
            bytes += m_packed[i];
        else if (++i < m_packed.size())
            bytes.append(static_cast<unsigned char>(m_packed[i]), '\0');
    }
    return bytes;
}

// Shortens the runs of zero bytes and copies the rest. A run of 600 zeros becomes the lengths 255,
// 255 and 90, six bytes in all, while a single zero takes two. card() must change together with
// this format.
void ImportedRow::setCard(const QByteArray& bytes) {
    m_packed.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        if (bytes[i] != '\0') {
            m_packed += bytes[i++];
            continue;
        }
        qsizetype run = 1;
        // The length has to fit in one byte, so a longer run is split; it is at least 1, as the
        // zero that starts it is counted.
        while (run < 255 && i + run < bytes.size() && bytes[i + run] == '\0')
            ++run;
        m_packed += '\0';
        m_packed += static_cast<char>(run);
        i += run;
    }
    // Gives back the spare capacity, which adds up when a card is kept for each row of a large
    // sheet.
    m_packed.squeeze();
}

QList<ImportTargetChoice> ImportTargets(ImportKind kind) {
    QList<ImportTargetChoice> choices = {
        {ImportTarget::Ignore, ImportTargetLabel(kind, ImportTarget::Ignore)}};
    if (kind == ImportKind::Shooters) {
        // The whole name, the surname and the given name are listed together, ahead of the other
        // fields. The loop below then starts after the whole name, so that it does not appear
        // twice.
        choices.append({S::Tiratore, ImportTargetLabel(kind, S::Tiratore)});
        choices.append({ImportTarget::Surname, ImportTargetLabel(kind, ImportTarget::Surname)});
        choices.append({ImportTarget::GivenName, ImportTargetLabel(kind, ImportTarget::GivenName)});
        for (int field = S::Tiratore + 1; field < kShooterImported; ++field)
            choices.append({field, ImportTargetLabel(kind, field)});
    } else {
        for (int field = 0; field < kWeaponImported; ++field)
            choices.append({field, ImportTargetLabel(kind, field)});
    }
    return choices;
}

QString ImportTargetLabel(ImportKind kind, int target) {
    if (target == ImportTarget::Surname)
        return QStringLiteral("Cognome");
    if (target == ImportTarget::GivenName)
        return QStringLiteral("Nome");
    // A number that is no target of this kind gets the label for not importing, so the tables
    // below are not read outside their range.
    if (!IsTarget(kind, target) || target == ImportTarget::Ignore)
        return QStringLiteral("(non importare)");
    return QString::fromUtf8(kind == ImportKind::Shooters ? kShooterLabels[target] : kWeaponLabels[target]);
}

// Gives one target for each header, in the same order, with Ignore for a header that is unknown or
// whose fields are taken. The columns are handled from left to right, so an earlier column has the
// first choice.
QList<int> MatchHeaders(ImportKind kind, const QStringList& headers) {
    const auto& aliases = kind == ImportKind::Shooters ? ShooterAliases() : WeaponAliases();
    QList<int> targets;
    for (const QString& header : headers) {
        const QString name = Normalized(header);
        int chosen = ImportTarget::Ignore;
        for (const Alias& alias : aliases) {
            if (name != QLatin1String(alias.header))
                continue;
            // With "Data rilascio" twice in a sheet, the first column takes the membership card's
            // date and the second the licence's; a third would be ignored. If a fuller header has
            // already claimed the card's date, the first one goes straight to the licence.
            for (const int target : alias.targets)
                if (!targets.contains(target)) {
                    chosen = target;
                    break;
                }
            break;
        }
        targets.append(chosen);
    }
    // A whole name column wins over the halves.
    if (targets.contains(int(S::Tiratore)) && kind == ImportKind::Shooters)
        for (int& target : targets)
            if (target == ImportTarget::Surname || target == ImportTarget::GivenName)
                target = ImportTarget::Ignore;
    return targets;
}

// An empty list means that there is no usable choice. Empty parts are skipped because splitting
// the empty text of an absent setting would otherwise give one item, which a sheet with a single
// column would accept as to its count.
QList<int> RememberedTargets(ImportKind kind, const QStringList& headers) {
    const QStringList stored =
        ProgramSettings::value(SettingsKey(kind, headers)).toString().split(u',', Qt::SkipEmptyParts);
    if (stored.size() != headers.size())
        return {};
    QList<int> targets;
    for (const QString& item : stored) {
        bool ok = false;
        const int target = item.toInt(&ok);
        // One bad number rejects the whole list, as a choice restored in part would look complete.
        if (!ok || !IsTarget(kind, target))
            return {};
        targets.append(target);
    }
    return targets;
}

// The field numbers are stored, not their names, so renumbering a layout would change what the
// remembered choices mean.
void RememberTargets(ImportKind kind, const QStringList& headers, const QList<int>& targets) {
    QStringList items;
    for (const int target : targets)
        items.append(QString::number(target));
    ProgramSettings::setValue(SettingsKey(kind, headers), items.join(u','));
}

// Converts one row against the list of targets. Columns beyond the shorter of the two lists are
// passed over, so short rows need no filling up. The row is returned even when some cells fail,
// with their column indexes and reasons in its problems.
ImportedRow ConvertRow(ImportKind kind, const QList<int>& targets, int rowNumber, const SheetRow& row,
                       const QDate& today) {
    const int fieldCount = kind == ImportKind::Shooters ? S::FieldCount : W::FieldCount;
    QList<QString> texts(fieldCount);
    QString surname, givenName;
    ImportedRow imported;
    imported.rowNumber = rowNumber;
    for (qsizetype column = 0; column < row.size() && column < targets.size(); ++column) {
        const SheetCell& cell = row[column];
        const int target = targets[column];
        // Empty cells are dropped here, so ConvertCell can treat an empty result as a failure and
        // an empty cell does not count as a problem.
        if (cell.kind == SheetCell::Kind::Empty || cell.text.trimmed().isEmpty() || !IsTarget(kind, target) ||
            target == ImportTarget::Ignore)
            continue;
        // The halves are set aside because their columns may come in either order; they are joined
        // after the loop, surname first.
        if (target == ImportTarget::Surname || target == ImportTarget::GivenName) {
            (target == ImportTarget::Surname ? surname : givenName) = cell.text.trimmed();
            continue;
        }
        QString reason;
        const QString text = ConvertCell(KindOf(kind, target), cell, today, reason);
        // The reason decides, not the text. An address split as "Via Roma" and "12" becomes "Via
        // Roma 12"; if one of two columns fails, the other's text is still kept.
        if (!reason.isEmpty())
            imported.problems.append({int(column), reason});
        else if (texts[target].isEmpty())
            texts[target] = text;
        else
            texts[target] += u' ' + text; // two columns for one field: both kept, in their order
    }
    // The halves serve when no whole name was read. Trimming removes the joining blank when one of
    // them is missing.
    if (kind == ImportKind::Shooters && texts[S::Tiratore].isEmpty())
        texts[S::Tiratore] = QString(surname + u' ' + givenName).trimmed();

    // A row whose cells are all unreadable is not blank, so that its problems are still shown. A
    // row with text in ignored columns only is blank.
    imported.blank = imported.problems.isEmpty() &&
                     std::all_of(texts.cbegin(), texts.cend(),
                                 [](const QString& text) { return text.trimmed().isEmpty(); });
    if (kind == ImportKind::Shooters) {
        TSchedaTiratore card;
        for (int field = 0; field < fieldCount; ++field)
            card.setText(S::Field(field), texts[field]);
        imported.setCard(card.bytes());
    } else {
        TSchedaArma card;
        for (int field = 0; field < fieldCount; ++field)
            card.setText(W::Field(field), texts[field]);
        imported.setCard(card.bytes());
    }
    return imported;
}

// Reads "5/3/2024", "2024-03-05" and "5 marzo 2024". In a numeric date that does not start with
// the year the day comes first and the other order is not tried: 03/25/2024 asks for month 25 and
// gives an invalid date.
QDate ReadWrittenDate(const QString& written, const QDate& today) {
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[/.\\-](\\d{1,2})[/.\\-](\\d{2}|\\d{4})$"));
    // A time after the date is accepted and dropped, as in "2024-03-05T10:30".
    static const QRegularExpression yearFirst(
        QStringLiteral("^(\\d{4})[/.\\-](\\d{1,2})[/.\\-](\\d{1,2})(?:[T ][0-9:.]*)?$"));
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2})\\s+([a-z]+)\\.?\\s+(\\d{2}|\\d{4})$"));
    const QString text = written.trimmed();
    int day = 0, month = 0, year = 0;
    bool shortYear = false;
    if (const auto match = dayFirst.match(text); match.hasMatch()) {
        day = match.captured(1).toInt(), month = match.captured(2).toInt(), year = match.captured(3).toInt();
        shortYear = match.capturedLength(3) == 2;
    } else if (const auto match = yearFirst.match(text); match.hasMatch()) {
        year = match.captured(1).toInt(), month = match.captured(2).toInt(), day = match.captured(3).toInt();
    } else if (const auto match = named.match(Normalized(written)); match.hasMatch()) {
        // Matched on the normalised text, where "5-Mar-24" has become "5 mar 24". An unknown month
        // name gives month 0 and so an invalid date.
        day = match.captured(1).toInt(), month = MonthOfName(match.captured(2)),
        year = match.captured(3).toInt();
        shortYear = match.capturedLength(3) == 2;
    } else {
        return {};
    }
    // The window reaches twenty years ahead, as expiry dates lie in the future while dates of
    // birth lie in the past. With today in 2030, 50 becomes 2050 and 51 becomes 1951.
    if (shortYear)
        year += 2000 + year <= today.year() + 20 ? 2000 : 1900;
    // A day that does not exist, such as 31/2, gives an invalid QDate, which the caller has to
    // test.
    return QDate(year, month, day);
}

// Brings a written amount to digits with a decimal comma, then formats it. An empty result means
// that it could not be read.
QString ReadWrittenAmount(const QString& written) {
    QString text = written;
    text.remove(u'€').remove(QStringLiteral("EUR"), Qt::CaseInsensitive).remove(u' ').remove(QChar(0xA0));
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    const qsizetype comma = text.lastIndexOf(u','), point = text.lastIndexOf(u'.');
    // "1.234,50" and "1,234.50" both come out as "1234,50".
    if (comma >= 0 && point >= 0) {
        // The later sign is the decimal one; the other groups thousands.
        text.remove(comma > point ? u'.' : u',');
    } else if (point >= 0 && grouped.match(text).hasMatch()) {
        // A lone point is ambiguous, and groups of exactly three digits settle it: "1.234" is read
        // as 1234, while "12.5" keeps its point as the decimal sign. A lone comma is taken as
        // decimal, so "1,234" stays below two.
        text.remove(u'.');
    }
    text.replace(u'.', u',');
    static const QRegularExpression amount(QStringLiteral("^-?\\d+(,\\d+)?$"));
    // Refuses what is left of words and of repeated commas: "1,234,567" has no point to tell the
    // signs apart, keeps both commas and fails here.
    if (!amount.match(text).hasMatch())
        return {};
    return FormatMoneyText(text);
}
