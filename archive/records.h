#pragma once
// The two card layouts: a shooter card (32 fields, 3349 bytes) and a weapon card (22 fields,
// 3385 bytes). A card keeps its bytes as stored; fields are read and written by their offsets.

#include "archive/cardfield.h"

#include <QByteArray>
#include <QString>
#include <array>

struct ShooterLayout {
    enum Field {
        Tiratore,
        Sesso,
        DataNasc,
        Cittadinanza,
        LuogoNasc,
        Indirizzo,
        Citta,
        Cap,
        Nazione,
        CodFisc,
        Gruppo,
        Professione,
        Studio,
        Ente,
        Email,
        Tel,
        Cel,
        Tessera,
        Quota,
        InizioTes,
        FineTes,
        Armi,
        Porto,
        InizioPor,
        FinePor,
        Note,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03
    };
    static constexpr int FieldCount = 32;
    static constexpr int Size = 3349;
    static constexpr const char* FileName = "Archivio_Tiratori.pro";
    static const std::array<CardFieldSpec, FieldCount>& table();
};

struct WeaponLayout {
    enum Field {
        Arma,
        Accessori,
        Calibro,
        Anno,
        Matricola,
        Peso,
        Componenti,
        Dimensioni,
        Munizioni,
        Luogo,
        Proprietario,
        CodFisc,
        Recapito,
        Note,
        Prezzo,
        Segnala,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03
    };
    static constexpr int FieldCount = 22;
    static constexpr int Size = 3385;
    static constexpr const char* FileName = "Schedario_Armi.pro";
    static const std::array<CardFieldSpec, FieldCount>& table();
};

// Shared body of the two card types: the raw record and field access by the layout's table.
// The layout's field names are members too: TSchedaTiratore::Quota, TSchedaArma::Segnala.
template <class LayoutT> class CardRecord : public LayoutT {
public:
    using Layout = LayoutT;
    using Field = typename Layout::Field;
    static constexpr int Size = Layout::Size;
    static constexpr int FieldCount = Layout::FieldCount;

    CardRecord() : m_bytes(Size, '\0') {}

    static const std::array<CardFieldSpec, Layout::FieldCount>& fields() { return Layout::table(); }
    static const CardFieldSpec& fieldSpec(Field field) { return Layout::table()[field]; }

    // Field to screen text (decoded and trimmed) and screen text to field (trimmed, encoded, cut).
    QString text(Field field) const { return FieldToText(m_bytes.constData(), fieldSpec(field)); }
    void setText(Field field, const QString& value) { TextToField(m_bytes.data(), fieldSpec(field), value); }
    // The stored characters, undecoded: for fast matching over a whole archive.
    QByteArrayView stored(Field field) const { return StoredBytes(m_bytes.constData(), fieldSpec(field)); }

    const QByteArray& bytes() const { return m_bytes; }
    // Takes exactly Size bytes (shorter input is padded with zero bytes).
    static CardRecord fromBytes(QByteArrayView raw) {
        CardRecord card;
        std::copy_n(raw.data(), std::min<qsizetype>(raw.size(), Size), card.m_bytes.data());
        return card;
    }

private:
    QByteArray m_bytes;
};

using TSchedaTiratore = CardRecord<ShooterLayout>;
using TSchedaArma = CardRecord<WeaponLayout>;

// The for-sale mark's two stored texts.
inline QString ForSaleYes() {
    return QStringLiteral("S\u00EC");
}
inline QString ForSaleNo() {
    return QStringLiteral("No");
}
