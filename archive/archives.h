#pragma once
// ShooterArchive and WeaponArchive: the two record files, one implementation for both.
// Use: Open, then Count / Read / Write / Append / ReadAll, then Close (the destructor closes too).
// Failures throw ArchiveError; the screens turn it into their archive message.

#include "archive/recordfile.h"
#include "archive/records.h"

template <class Card> class CardArchive {
public:
    CardArchive() : m_file(QString::fromLatin1(Card::Layout::FileName), Card::Size) {}

    void Open() { m_file.Open(); }
    int Count() const { return m_file.Count(); }
    Card Read(int n) const { return Card::fromBytes(m_file.Read(n)); }
    void Write(int n, const Card& card) { m_file.Write(n, card.bytes()); }
    int Append(const Card& card) { return m_file.Append(card.bytes()); }
    // Cards laid end to end (a multiple of Card::Size bytes), appended together with one sync.
    int AppendMany(const QByteArray& cards) { return m_file.AppendMany(cards); }
    // Visits every card with its number, in file order.
    template <class Visitor> void ReadAll(Visitor&& visit) const {
        m_file.ReadAll([&](int number, const char* raw) {
            visit(number, Card::fromBytes(QByteArrayView(raw, Card::Size)));
        });
    }
    // Visits the raw bytes of every card: for scans that match on stored bytes.
    void ReadAllRaw(const std::function<void(int, const char*)>& visit) const { m_file.ReadAll(visit); }
    // The raw bytes of cards first..first + count - 1; threads may read parts of one archive at once.
    void ReadRangeRaw(int first, int count, const std::function<void(int, const char*)>& visit) const {
        m_file.ReadRange(first, count, visit);
    }
    // Changes that can be undone as one, with no other desk's save in between (recordfile.h).
    void BeginHold() { m_file.BeginHold(); }
    void UndoHeld() { m_file.UndoHeld(); }
    void Close() { m_file.Close(); }
    QString path() const { return m_file.path(); }

private:
    RecordFile m_file;
};

using ShooterArchive = CardArchive<TSchedaTiratore>;
using WeaponArchive = CardArchive<TSchedaArma>;

// The message every screen shows when an archive cannot be opened, read or written.
inline QString ArchiveAccessMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}
