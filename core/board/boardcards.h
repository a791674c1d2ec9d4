#pragma once
// What the expiry board, the lapsed-owner list and the data checks read of the two archives: the
// few fields they show or check, taken from each card in one sequential pass. The cards are kept
// packed (ShooterTable, WeaponTable): a row per card holding its number, its dates as day numbers
// and where its texts lie in one buffer of characters, so reading a million cards allocates a few
// buffers and no text per card; a text becomes a QString only when a screen shows it.

#include "archive/nativememory.h"

#include <QDate>
#include <QFlags>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

// A stored date field: empty, a valid dd/mm/yyyy date, or something else (kept as text to show).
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

// One shooter card's facts written out; a ShooterTable is made of them or read from the archive.
struct ShooterFacts {
    int number = 0; // the card's number in the archive
    QString name, sex, birth, fiscalCode, card, mobile, email;
    StoredDay certificate, cardIssued, cardExpiry, licenceIssued, licenceExpiry;
};

struct WeaponFacts {
    int number = 0;
    QString weapon, serial, owner, fiscalCode;
};

// The texts of a shooter card a reader keeps; the dates are always read. Each reader asks only for
// what it uses.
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

enum class ShooterDate { Certificate, CardIssued, CardExpiry, LicenceIssued, LicenceExpiry };
enum class WeaponText { Weapon, Serial, Owner, FiscalCode };

// "dd/mm/yyyy" only; anything else is kept as an invalid date with its text.
StoredDay DayFromText(const QString& text);

// Cards packed in rows: `Texts` texts and `Dates` dates each. A date is a day number: 0 when empty,
// the Julian day of a valid date, or below 0 for a text that is no date (kept apart: it is rare).
template <int Texts, int Dates> class PackedCards {
public:
    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int number(qsizetype card) const { return row(card).number; }
    void reserve(qsizetype cards) { m_rows.reserve(static_cast<size_t>(cards)); }
    // Takes the rows of `next`, which follow these, with their texts: a table read in parts is
    // joined part by part. Its blocks move over as they are, none is copied.
    void append(PackedCards&& next) {
        const quint32 blocksBefore = static_cast<quint32>(m_blocks.size()) << kBlockBits;
        const auto notDatesBefore = static_cast<qint32>(m_notDates.size());
        const size_t first = m_rows.size();
        m_rows.insert(m_rows.end(), next.m_rows.begin(), next.m_rows.end());
        for (auto row = m_rows.begin() + static_cast<std::ptrdiff_t>(first); row != m_rows.end(); ++row) {
            row->textAt += blocksBefore;
            for (qint32& day : row->days) {
                if (day < 0)
                    day -= notDatesBefore;
            }
        }
        std::move(next.m_blocks.begin(), next.m_blocks.end(), std::back_inserter(m_blocks));
        m_notDates += next.m_notDates;
        // The next text added starts a block of its own.
        m_used = static_cast<quint32>(m_blocks.size()) << kBlockBits;
        next = PackedCards();
    }

protected:
    struct Row {
        qint32 number = 0;
        std::array<qint32, Dates> days{};
        quint32 textAt = 0;
        std::array<quint16, Texts> lengths{};
    };
    const Row& row(qsizetype card) const { return m_rows[static_cast<size_t>(card)]; }
    QStringView textAt(qsizetype card, int which) const {
        const Row& r = row(card);
        if (r.lengths[static_cast<size_t>(which)] == 0)
            return {};
        quint32 at = r.textAt;
        for (int i = 0; i < which; ++i)
            at += r.lengths[static_cast<size_t>(i)];
        return QStringView(m_blocks[at >> kBlockBits].get() + (at & kBlockMask),
                           r.lengths[static_cast<size_t>(which)]);
    }
    QDate dateAt(qsizetype card, int which) const {
        const qint32 day = row(card).days[static_cast<size_t>(which)];
        return day > 0 ? QDate::fromJulianDay(day) : QDate();
    }
    qint32 dayAt(qsizetype card, int which) const { return row(card).days[static_cast<size_t>(which)]; }
    QString notADateAt(qsizetype card, int which) const {
        const qint32 day = row(card).days[static_cast<size_t>(which)];
        return day < 0 ? m_notDates.at(-day - 1) : QString();
    }
    // A new row at the end, its texts to be added in order.
    Row& addRow(int number) {
        Row& added = m_rows.emplace_back();
        added.number = number;
        added.textAt = m_used;
        return added;
    }
    // Room for `length` (at least 1) characters of the last row's text `which`, cut to what a row can
    // hold; the caller writes them. A text never added stays empty. A row's texts lie together in
    // one block: a row that outgrows its block moves to the next one.
    char16_t* addText(int which, qsizetype length) {
        Row& last = m_rows.back();
        const auto kept = static_cast<quint16>(std::min<qsizetype>(length, 0xFFFF));
        last.lengths[static_cast<size_t>(which)] = kept;
        if ((m_used >> kBlockBits) >= m_blocks.size() || (m_used & kBlockMask) + kept > kBlockSize) {
            const quint32 written = m_used - last.textAt;
            const quint32 moved = static_cast<quint32>(m_blocks.size()) << kBlockBits;
            m_blocks.emplace_back(
                static_cast<char16_t*>(NativeMemory::allocateLarge(kBlockSize * sizeof(char16_t))));
            if (written > 0)
                std::copy_n(m_blocks[last.textAt >> kBlockBits].get() + (last.textAt & kBlockMask), written,
                            m_blocks.back().get());
            last.textAt = moved;
            m_used = moved + written;
        }
        char16_t* at = m_blocks[m_used >> kBlockBits].get() + (m_used & kBlockMask);
        m_used += kept;
        return at;
    }
    void addText(int which, QStringView text) {
        if (text.isEmpty())
            return;
        char16_t* out = addText(which, text.size());
        std::copy_n(text.utf16(), m_rows.back().lengths[static_cast<size_t>(which)], out);
    }
    void setDay(int which, const QDate& date) {
        m_rows.back().days[static_cast<size_t>(which)] = dayOf(date);
    }
    void setNotADay(int which, const QString& text) {
        m_notDates.append(text);
        m_rows.back().days[static_cast<size_t>(which)] = -static_cast<qint32>(m_notDates.size());
    }
    static qint32 dayOf(const QDate& date) {
        return date.isValid() ? static_cast<qint32>(date.toJulianDay()) : 0;
    }

private:
    // Blocks of a million characters: none is ever moved or zeroed, and the table grows a block at a time.
    static constexpr int kBlockBits = 20;
    static constexpr quint32 kBlockSize = 1u << kBlockBits;
    static constexpr quint32 kBlockMask = kBlockSize - 1;

    struct FreeBlock {
        void operator()(char16_t* block) const noexcept { NativeMemory::freeLarge(block); }
    };
    LargeVector<Row> m_rows;
    std::vector<std::unique_ptr<char16_t[], FreeBlock>> m_blocks;
    quint32 m_used = 0; // where the next character goes, counted over all the blocks
    QStringList m_notDates;
};

class ShooterTable : public PackedCards<7, 5> {
public:
    ShooterTable() = default;
    explicit ShooterTable(const QList<ShooterFacts>& cards);
    using PackedCards::append;
    void append(const ShooterFacts& card);
    // Reads the archive's record in place, with the texts asked for (the others left empty).
    void appendRecord(int number, const char* record, ShooterTexts texts);

    QStringView text(qsizetype card, ShooterText which) const { return textAt(card, indexOf(which)); }
    // Invalid when the field is empty or holds no valid date.
    QDate date(qsizetype card, ShooterDate which) const { return dateAt(card, static_cast<int>(which)); }
    // The Julian day of a valid date; 0 when empty, below 0 when the field holds no date.
    qint32 day(qsizetype card, ShooterDate which) const { return dayAt(card, static_cast<int>(which)); }
    // The stored text of a field that holds something other than a date.
    QString notADate(qsizetype card, ShooterDate which) const {
        return notADateAt(card, static_cast<int>(which));
    }
    // The card's row written out again.
    ShooterFacts facts(qsizetype card) const;

private:
    static int indexOf(ShooterText which);
};

class WeaponTable : public PackedCards<4, 0> {
public:
    WeaponTable() = default;
    explicit WeaponTable(const QList<WeaponFacts>& cards);
    using PackedCards::append;
    void append(const WeaponFacts& card);
    void appendRecord(int number, const char* record);
    QStringView text(qsizetype card, WeaponText which) const { return textAt(card, static_cast<int>(which)); }
    WeaponFacts facts(qsizetype card) const;
};

// The whole archive, in file order. Raises ArchiveError when it cannot be opened or read.
ShooterTable ReadShooterTable(ShooterTexts texts = kAllShooterTexts);
WeaponTable ReadWeaponTable();
