#pragma once
// The names of the fields an entry of the register of attendance holds, and the form of their
// values. They are stored in the register file, so they never change once written: the desk writes
// them, and the printed register, the export and the charts read them back by these names.
//
// Every value is text. Dates are "dd/mm/yyyy"; a mark is "Sì" when set and absent otherwise. An
// entrance (Ingresso) holds the shooter and the visit; a correction (Correzione) refers to the
// entrance and holds the whole corrected set of fields plus the reason; a cancellation
// (Annullamento) refers to the entrance and holds the reason only; an exit (Uscita) refers to the
// entrance and holds nothing. The time in or out is the entry's own time, never a field.

#include <QString>

namespace RegisterFields {

// Who: a member is named by the card, a guest by what the desk typed. Nominativo (surname and
// name as one text, as the card holds them) is always present; Scheda (the card's number in the
// archive) and Tessera ("Tessera n.") for members only; Cognome and Nome for guests only;
// CodiceFiscale when known.
inline const QString Scheda = QStringLiteral("scheda");
inline const QString Tessera = QStringLiteral("tessera");
inline const QString Nominativo = QStringLiteral("nominativo");
inline const QString Cognome = QStringLiteral("cognome");
inline const QString Nome = QStringLiteral("nome");
inline const QString CodiceFiscale = QStringLiteral("codice_fiscale");

// The visit.
inline const QString Postazione = QStringLiteral("postazione");
inline const QString Disciplina = QStringLiteral("disciplina");
// The shooter's own weapons used, one a line: "<Arma> - matr. <Matricola>".
inline const QString Armi = QStringLiteral("armi");
// The range's own weapons used, as the desk typed them.
inline const QString ArmiPoligono = QStringLiteral("armi_poligono");
inline const QString Munizioni = QStringLiteral("munizioni"); // a whole number, absent when not given
inline const QString Note = QStringLiteral("note");

// A member's validity when admitted: the expiry dates from the card (absent when the card has none).
inline const QString ScadenzaCertificato = QStringLiteral("scadenza_certificato");
inline const QString ScadenzaTessera = QStringLiteral("scadenza_tessera");
inline const QString ScadenzaPorto = QStringLiteral("scadenza_porto");
// Set when the desk admitted the shooter although the certificate or the membership card was expired
// or missing; the value says which, e.g. "Certificato medico scaduto il 02/01/2026".
inline const QString AmmessoNonostante = QStringLiteral("ammesso_nonostante");

// A guest who is not a member.
inline const QString Ospite = QStringLiteral("ospite"); // "Sì"
inline const QString Nascita = QStringLiteral("nascita");
inline const QString DocumentoTipo = QStringLiteral("documento_tipo");
inline const QString DocumentoNumero = QStringLiteral("documento_numero");
inline const QString DocumentoRilasciato = QStringLiteral("documento_rilasciato"); // issued by
inline const QString DocumentoScadenza = QStringLiteral("documento_scadenza");

// Why an exit, a correction or a cancellation was made.
inline const QString Motivo = QStringLiteral("motivo");

// The value of a mark that is set.
inline QString Yes() {
    return QStringLiteral("S\u00EC");
}

} // namespace RegisterFields
