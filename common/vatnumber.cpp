/*
 * Checks an eleven-digit number with a Luhn sum and finds its issuing office in a fixed table. The
 * two jobs are independent: VatNumberIsCorrect never consults the table, so a number can pass
 * while its office code is unlisted. VatOfficeOfNumber cuts the code out and hands it to
 * VatOfficeName, testing only the length, so a caller that needs both answers must call both
 * functions.
 */
#include "common/vatnumber.h"

#include <iterator>

namespace {
constexpr qsizetype kNumberLength = 11;

struct Office {
    const char16_t* code;
    const char16_t* name;
};

// Codes 001 to 102 follow one another; 120 and 121 are later codes of Bologna 2 and Napoli 2.
constexpr Office kOffices[] = {
    {u"001", u"Torino"},
    {u"002", u"Vercelli"},
    {u"003", u"Novara"},
    {u"004", u"Cuneo"},
    {u"005", u"Asti"},
    {u"006", u"Alessandria"},
    {u"007", u"Aosta"},
    {u"008", u"Imperia"},
    {u"009", u"Savona"},
    {u"010", u"Genova 1"},
    {u"011", u"La Spezia"},
    {u"012", u"Varese"},
    {u"013", u"Como"},
    {u"014", u"Sondrio"},
    {u"015", u"Milano 1"},
    {u"016", u"Bergamo"},
    {u"017", u"Brescia 1"},
    {u"018", u"Pavia"},
    {u"019", u"Cremona"},
    {u"020", u"Mantova"},
    {u"021", u"Bolzano"},
    {u"022", u"Trento"},
    {u"023", u"Verona"},
    {u"024", u"Vicenza"},
    {u"025", u"Belluno"},
    {u"026", u"Treviso"},
    {u"027", u"Venezia"},
    {u"028", u"Padova"},
    {u"029", u"Rovigo"},
    {u"030", u"Udine"},
    {u"031", u"Gorizia"},
    {u"032", u"Trieste"},
    {u"033", u"Piacenza"},
    {u"034", u"Parma"},
    {u"035", u"Reggio Emilia"},
    {u"036", u"Modena"},
    {u"037", u"Bologna 1"},
    {u"038", u"Ferrara"},
    {u"039", u"Ravenna"},
    {u"040", u"Forlì"},
    {u"041", u"Pesaro"},
    {u"042", u"Ancona"},
    {u"043", u"Macerata"},
    {u"044", u"Ascoli Piceno"},
    {u"045", u"Massa Carrara"},
    {u"046", u"Lucca"},
    {u"047", u"Pistoia"},
    {u"048", u"Firenze 1"},
    {u"049", u"Livorno"},
    {u"050", u"Pisa"},
    {u"051", u"Arezzo"},
    {u"052", u"Siena"},
    {u"053", u"Grosseto"},
    {u"054", u"Perugia"},
    {u"055", u"Terni"},
    {u"056", u"Viterbo"},
    {u"057", u"Rieti"},
    {u"058", u"Roma 1"},
    {u"059", u"Latina"},
    {u"060", u"Frosinone"},
    {u"061", u"Caserta"},
    {u"062", u"Benevento"},
    {u"063", u"Napoli 1"},
    {u"064", u"Avellino"},
    {u"065", u"Salerno"},
    {u"066", u"Aquila"},
    {u"067", u"Teramo"},
    {u"068", u"Pescara"},
    {u"069", u"Chieti"},
    {u"070", u"Campobasso"},
    {u"071", u"Foggia"},
    {u"072", u"Bari"},
    {u"073", u"Taranto"},
    {u"074", u"Brindisi"},
    {u"075", u"Lecce"},
    {u"076", u"Potenza"},
    {u"077", u"Matera"},
    {u"078", u"Cosenza"},
    {u"079", u"Catanzaro"},
    {u"080", u"Reggio Calabria"},
    {u"081", u"Trapani"},
    {u"082", u"Palermo"},
    {u"083", u"Messina"},
    {u"084", u"Agrigento"},
    {u"085", u"Caltanissetta"},
    {u"086", u"Enna"},
    {u"087", u"Catania"},
    {u"088", u"Ragusa"},
    {u"089", u"Siracusa"},
    {u"090", u"Sassari"},
    {u"091", u"Nuoro"},
    {u"092", u"Cagliari"},
    {u"093", u"Pordenone"},
    {u"094", u"Isernia"},
    {u"095", u"Oristano"},
    {u"096", u"Monza (Milano 2)"},
    {u"097", u"Prato (Firenze 2)"},
    {u"098", u"Brescia 2"},
    {u"099", u"Chiavari (Genova 2)"},
    {u"100", u"Roma 2"},
    {u"101", u"Bologna 2"},
    {u"102", u"Napoli 2"},
    {u"120", u"Bologna 2"},
    {u"121", u"Napoli 2"},
};
// Stops the build when a row is added or lost: 102 consecutive codes plus 120 and 121.
static_assert(std::size(kOffices) == 104);
} // namespace

bool VatNumberIsCorrect(QStringView number) {
    if (number.size() != kNumberLength)
        return false;
    for (const QChar ch : number) {
        // Only ASCII digits may pass, because the sums below subtract u'0' from each character and
        // rely on a result of 0 to 9.
        if (ch < u'0' || ch > u'9')
            return false;
    }
    int total = 0;
    for (qsizetype i = 0; i < kNumberLength - 1; ++i) {
        const int digit = number.at(i).unicode() - u'0';
        if (i % 2 == 0) {
            total += digit; // positions 1, 3, 5, 7, 9
        } else {
            const int twice = digit * 2; // positions 2, 4, 6, 8, 10
            // Taking 9 from a two-digit double equals adding its digits: 8 doubles to 16, and 16 -
            // 9 = 1 + 6 = 7.
            total += twice > 9 ? twice - 9 : twice;
        }
    }
    // The outer % 10 turns 10 into 0 when the total is already a multiple of ten. For 0000001058
    // the odd positions give 1 + 5, the even ones 0 + 7, in total 13, so the check digit is 10 - 3
    // = 7 and 00000010587 passes.
    const int check = (10 - total % 10) % 10;
    return number.at(kNumberLength - 1).unicode() - u'0' == check;
}

QString VatOfficeName(QStringView code) {
    // The comparison is exact, leading zeros included: "58" finds nothing where "058" does.
    for (const Office& office : kOffices) {
        if (code == QStringView(office.code))
            return QString::fromUtf16(office.name);
    }
    return QString();
}

QString VatOfficeOfNumber(QStringView number) {
    if (number.size() != kNumberLength)
        return QString();
    // Index 7 is the eighth digit, so 00000010587 gives "058". The length test above keeps the
    // slice in range, as sliced requires.
    return VatOfficeName(number.sliced(7, 3));
}
