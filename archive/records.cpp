/*
 * Holds the two tables that say where each field of a shooter card and of a weapon card lies in
 * its raw bytes. CardRecord looks a field up by using the layout's enum value as the index, so
 * rows must stay in enum order. Changing an offset or width makes cards already stored on disk
 * read wrongly.
 */
#include "archive/records.h"

const std::array<CardFieldSpec, ShooterLayout::FieldCount>& ShooterLayout::table() {
    // Each row starts one byte past the end of the row before: DataNasc at 53 with width 10 is
    // followed by Cittadinanza at 64. The last row ends the same way, 3098 + 250 + 1 = 3349, which
    // is Size.
    static const std::array<CardFieldSpec, FieldCount> fields = {{
        {"Tiratore", 0, 50},    {"Sesso", 51, 1},        {"DataNasc", 53, 10},  {"Cittadinanza", 64, 50},
        {"LuogoNasc", 115, 50}, {"Indirizzo", 166, 120}, {"Citta", 287, 50},    {"Cap", 338, 10},
        {"Nazione", 349, 50},   {"CodFisc", 400, 16},    {"Gruppo", 417, 50},   {"Professione", 468, 120},
        {"Studio", 589, 120},   {"Ente", 710, 120},      {"Email", 831, 50},    {"Tel", 882, 30},
        {"Cel", 913, 30},       {"Tessera", 944, 50},    {"Quota", 995, 50},    {"InizioTes", 1046, 10},
        {"FineTes", 1057, 10},  {"Armi", 1068, 250},     {"Porto", 1319, 250},  {"InizioPor", 1570, 10},
        {"FinePor", 1581, 10},  {"Note", 1592, 250},     {"File01", 1843, 250}, {"File02", 2094, 250},
        {"File03", 2345, 250},  {"Desc01", 2596, 250},   {"Desc02", 2847, 250}, {"Desc03", 3098, 250},
    }};
    return fields;
}

const std::array<CardFieldSpec, WeaponLayout::FieldCount>& WeaponLayout::table() {
    // Same spacing as the shooter table: Prezzo at 1860 with width 15 puts Segnala at 1876, and
    // 3134 + 250 + 1 gives the Size of 3385.
    static const std::array<CardFieldSpec, FieldCount> fields = {{
        {"Arma", 0, 50},          {"Accessori", 51, 250},     {"Calibro", 302, 50},
        {"Anno", 353, 50},        {"Matricola", 404, 50},     {"Peso", 455, 50},
        {"Componenti", 506, 250}, {"Dimensioni", 757, 250},   {"Munizioni", 1008, 250},
        {"Luogo", 1259, 250},     {"Proprietario", 1510, 50}, {"CodFisc", 1561, 16},
        {"Recapito", 1578, 30},   {"Note", 1609, 250},        {"Prezzo", 1860, 15},
        {"Segnala", 1876, 2},     {"File01", 1879, 250},      {"File02", 2130, 250},
        {"File03", 2381, 250},    {"Desc01", 2632, 250},      {"Desc02", 2883, 250},
        {"Desc03", 3134, 250},
    }};
    return fields;
}
