#pragma once
// The zip of a workbook (.xlsx, .ods) and the XML inside it, read with guards: an entry that
// would unpack to far more than it takes (a zip bomb), one larger than any sheet we read, or XML
// that declares entities is refused before it costs memory or time.

#include "core/import/sheetreader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <functional>

class WorkbookZip {
public:
    // Throws SheetReadError when the file is no zip.
    explicit WorkbookZip(const QString& path);

    bool has(const QString& name) const { return m_names.contains(name); }
    // Hands the entry's bytes to take piece by piece; throws when it is missing, refused or damaged.
    void stream(const QString& name, qint64 limit, const std::function<void(QByteArrayView)>& take) const;

private:
    QString m_path;
    QStringList m_names;
};

// Feeds XML in pieces to a QXmlStreamReader and hands every token to a handler; throws on
// malformed XML and on any document type declaration (where entities are declared).
class XmlPump {
public:
    explicit XmlPump(std::function<void(QXmlStreamReader&)> handler) : m_handler(std::move(handler)) {}
    void feed(QByteArrayView bytes);
    // The document must have ended by now.
    void finish();

private:
    void drain();
    QXmlStreamReader m_xml;
    std::function<void(QXmlStreamReader&)> m_handler;
};

// The value of the attribute with this local name, whatever its namespace prefix.
QStringView XmlAttribute(const QXmlStreamReader& xml, QLatin1StringView localName);

// What a damaged workbook reads as to the user.
[[noreturn]] void ThrowDamaged(const QString& detail);

constexpr int kMaxSheetColumns = 16384;
constexpr int kMaxSheetRows = 1048576;
