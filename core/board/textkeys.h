#pragma once
// A set of texts numbered in the order they were first added (0, 1, 2...), kept in one buffer of
// characters with an open-addressing table over it: looking a text up allocates nothing, and adding
// a hundred thousand names makes a few large buffers, not a string each.

#include "archive/nativememory.h"

#include <QHashFunctions>
#include <QStringView>
#include <QVarLengthArray>
#include <vector>

// A text being made into a key, with room for a name or a code without allocating.
using KeyBuffer = QVarLengthArray<char16_t, 64>;

// The text without the characters of code 32 or lower at either end.
QStringView TrimmedView(QStringView text);
// The text with only a-z made A-Z, written into `buffer`; the view lives as long as it.
QStringView UpperAsciiInto(QStringView text, KeyBuffer& buffer);

class TextKeys {
public:
    // Room for `expected` texts of about `length` characters each, so that filling it moves nothing.
    explicit TextKeys(qsizetype expected = 0, qsizetype length = 0);
    // The text's number; a text not seen before gets the next one.
    int add(QStringView key) { return add(key, qHash(key)); }
    // The same, with the text's hash (qHash) already at hand.
    int add(QStringView key, size_t hash);
    // The text's number, or -1 when it was never added.
    int find(QStringView key) const;
    int size() const { return static_cast<int>(m_hashes.size()); }
    // Fetches ahead the slot where a key of this hash will be sought.
    void prefetch(size_t hash) const {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
#endif
    }

private:
    // The slot holding the key, or the empty slot where it would go.
    size_t slotOf(QStringView key, size_t hash) const;
    void grow();

    LargeVector<char16_t> m_chars;
    LargeVector<size_t> m_hashes; // each key's hash, to grow without hashing again
    // A key's number (-1: none) beside part of its hash, so that a probe rarely reads a key that
    // is not the one sought, and where the key lies, so that reading it takes no other look-up;
    // the size is a power of two.
    struct Slot {
        quint32 hash = 0;
        int id = -1;
        quint32 at = 0; // the keys of one set stay well below 2^32 characters
        quint32 length = 0;
        QStringView key(const LargeVector<char16_t>& chars) const {
            return QStringView(chars.data() + at, length);
        }
    };
    LargeVector<Slot> m_slots;
};
