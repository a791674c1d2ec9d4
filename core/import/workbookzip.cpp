/*
 * Reads single entries out of a workbook's zip and parses their XML piece by piece while it
 * unpacks. A WorkbookZip collects the entry names once; each stream call then opens the file again
 * and walks it to the wanted entry. Callers pass the pieces on to an XmlPump and call finish after
 * the last one. Refusals are thrown as SheetReadError with a message for the user.
 */
#include "core/import/workbookzip.h"

#include "core/backup/zipfile.h"

namespace {
// Real spreadsheets' XML packs ten to fifty times; a bomb packs thousands of times.
constexpr qint64 kMaxRatio = 250;
constexpr qint64 kRatioFreeSize = 8 << 20;

struct Found {};
} // namespace

void ThrowDamaged(const QString& detail) {
    throw SheetReadError(QStringLiteral("Il file è danneggiato e non si può leggere (%1).").arg(detail));
}

WorkbookZip::WorkbookZip(const QString& path) : m_path(path) {
    ZipReader zip(path);
    if (!zip.isOpen() || !zip.forEach([&](const ZipEntry& entry) { m_names.append(entry.name); }))
        throw SheetReadError(QStringLiteral("Il file non è un foglio di calcolo leggibile."));
}

// Pieces reach take before the entry's end has been checked, so a caller may already have acted on
// some when this throws. Of several entries with one name only the first is read.
void WorkbookZip::stream(const QString& name, qint64 limit,
                         const std::function<void(QByteArrayView)>& take) const {
    ZipReader zip(m_path);
    bool found = false;
    bool whole = false;
    const bool walked = zip.forEach([&](const ZipEntry& entry) {
        if (found || entry.name != name)
            return;
        found = true;
        // 100 MB packed into 200 KB gives a ratio of 512, over 250, and is refused; entries of 8
        // MB or less skip the ratio test. A packed size of 0 counts as 1, to avoid dividing by
        // zero.
        if (entry.size > limit || (entry.size > kRatioFreeSize &&
                                   entry.size / std::max<qint64>(entry.compressedSize, 1) > kMaxRatio))
            throw SheetReadError(
                QStringLiteral(
                    "Il file è compresso in modo anomalo (una sua parte si espanderebbe a %1 MB) e "
                    "non viene letto.")
                    .arg(entry.size >> 20));
        qint64 read = 0;
        whole = zip.readCurrent([&](QByteArrayView piece) {
            read += piece.size();
            // The size in the directory may lie: what unpacks counts.
            if (read > entry.size)
                ThrowDamaged(QStringLiteral("%1 è più lungo di quanto dichiara").arg(name));
            take(piece);
        });
    });
    if (!walked || !found || !whole)
        ThrowDamaged(found ? QStringLiteral("%1 non si legge").arg(name)
                           : QStringLiteral("manca %1").arg(name));
}

void XmlPump::feed(QByteArrayView bytes) {
    m_xml.addData(QByteArray(bytes.data(), bytes.size()));
    drain();
}

void XmlPump::finish() {
    drain();
    if (!m_xml.atEnd() || m_xml.hasError())
        ThrowDamaged(QStringLiteral("XML incompleto"));
}

void XmlPump::drain() {
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        // A piece can end in the middle of a tag: the reader then reports
        // PrematureEndOfDocumentError and resumes once feed adds more data. Only finish takes that
        // state for a failure.
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::DTD)
            throw SheetReadError(QStringLiteral(
                "Il file contiene dichiarazioni di entità XML e, per sicurezza, non viene letto."));
        m_handler(m_xml);
    }
    if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        ThrowDamaged(QStringLiteral("XML non valido alla riga %1: %2")
                         .arg(m_xml.lineNumber())
                         .arg(m_xml.errorString()));
}

QStringView XmlAttribute(const QXmlStreamReader& xml, QLatin1StringView localName) {
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        if (attribute.name() == localName)
            return attribute.value();
    return {};
}
