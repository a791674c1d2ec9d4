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
    while (count < static_cast<size_t>(expected) * 2)
        count *= 2;
    m_slots.assign(count, Slot());
    m_chars.reserve(static_cast<size_t>(expected * length));
    m_ends.reserve(static_cast<size_t>(expected));
    m_hashes.reserve(static_cast<size_t>(expected));
}

QStringView TextKeys::keyAt(int id) const {
    const size_t begin = id == 0 ? 0 : m_ends[static_cast<size_t>(id) - 1];
    return QStringView(m_chars.data() + begin,
                       static_cast<qsizetype>(m_ends[static_cast<size_t>(id)] - begin));
}

size_t TextKeys::slotOf(QStringView key, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = m_slots[slot];
        if (at.id < 0 || (at.hash == static_cast<quint32>(hash) && keyAt(at.id) == key))
            return slot;
    }
}

int TextKeys::find(QStringView key) const {
    return m_slots[slotOf(key, qHash(key))].id;
}

int TextKeys::add(QStringView key) {
    const size_t hash = qHash(key);
    size_t slot = slotOf(key, hash);
    if (m_slots[slot].id >= 0)
        return m_slots[slot].id;
    if ((m_hashes.size() + 1) * 2 > m_slots.size()) {
        grow();
        slot = slotOf(key, hash);
    }
    const int id = size();
    m_chars.insert(m_chars.end(), key.utf16(), key.utf16() + key.size());
    m_ends.push_back(m_chars.size());
    m_hashes.push_back(hash);
    m_slots[slot] = {static_cast<quint32>(hash), id};
    return id;
}

void TextKeys::grow() {
    m_slots.assign(m_slots.size() * 2, Slot());
    const size_t mask = m_slots.size() - 1;
    for (int id = 0; id < size(); ++id) {
        const size_t hash = m_hashes[static_cast<size_t>(id)];
        size_t slot = hash & mask;
        while (m_slots[slot].id >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = {static_cast<quint32>(hash), id};
    }
}
