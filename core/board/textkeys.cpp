/*
 * Trims and folds texts into keys, and numbers the distinct keys through a hash table with linear
 * probing. find and add share slotOf; add fills the empty slot it is given, growing the table
 * first when it would be more than half full. Keys cannot be removed, so a number once given stays
 * valid.
 */
#include "core/board/textkeys.h"

#include <QHash>
#include <algorithm>

QStringView TrimmedView(QStringView text) {
    while (!text.isEmpty() && text.front().unicode() <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() <= 32)
        text.chop(1);
    return text;
}

QStringView UpperAsciiInto(QStringView text, KeyBuffer& buffer) {
    buffer.resize(text.size());
    std::transform(text.begin(), text.end(), buffer.begin(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    });
    return QStringView(buffer.data(), buffer.size());
}

TextKeys::TextKeys(qsizetype expected, qsizetype length) {
    size_t count = 16;
    // At least two slots for each expected key, in a power of two as the mask needs: 100 keys give
    // 256 slots.
    while (count < static_cast<size_t>(expected) * 2)
        count *= 2;
    m_slots.assign(count, Slot());
    m_chars.reserve(static_cast<size_t>(expected * length));
    m_hashes.reserve(static_cast<size_t>(expected));
}

size_t TextKeys::slotOf(QStringView key, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    // Ends because at least half the slots are empty; the probe wraps from the last slot to the
    // first.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = m_slots[slot];
        if (at.id < 0 || (at.hash == static_cast<quint32>(hash) && at.key(m_chars) == key))
            return slot;
    }
}

int TextKeys::find(QStringView key) const {
    return m_slots[slotOf(key, qHash(key))].id;
}

int TextKeys::add(QStringView key, size_t hash) {
    size_t slot = slotOf(key, hash);
    if (m_slots[slot].id >= 0)
        return m_slots[slot].id;
    // With 16 slots the ninth key makes the table 32. The mask changes with it, so the slot must
    // be sought again.
    if ((m_hashes.size() + 1) * 2 > m_slots.size()) {
        grow();
        slot = slotOf(key, hash);
    }
    const int id = size();
    m_slots[slot] = {static_cast<quint32>(hash), id, static_cast<quint32>(m_chars.size()),
                     static_cast<quint32>(key.size())};
    m_chars.insert(m_chars.end(), key.utf16(), key.utf16() + key.size());
    m_hashes.push_back(hash);
    return id;
}

void TextKeys::grow() {
    LargeVector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& kept : old) {
        if (kept.id < 0)
            continue;
        // The kept keys are known to differ, so a free slot is enough and no texts are compared.
        size_t slot = m_hashes[static_cast<size_t>(kept.id)] & mask;
        while (m_slots[slot].id >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = kept;
    }
}
