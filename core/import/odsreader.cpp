/*
 * Streams content.xml out of an OpenDocument zip and turns its first table into rows for the sink.
 * ReadOds feeds the unzipped pieces to an XmlPump, which passes the XML reader to
 * ContentParser::take; that collects attributes and text when a cell opens, settles the cell's
 * value when it closes, and hands over the row when the row closes. Reading ends early, by a
 * FirstTableRead thrown through the stream, once the table closes or the sink asks to stop.
 */
#include "core/import/sheetreader.h"
#include "core/import/workbookzip.h"

namespace {
// The cast comes first because shifting a plain int 4 by 30 bits would overflow.
constexpr qint64 kContentLimit = qint64(4) << 30;

// A signal, not an error: ReadOds catches just this type, so a SheetReadError still reaches the
// caller.
struct FirstTableRead {};

// The first table of content.xml. Repeated rows and cells are written out only when they hold
// something: a sheet ends in a million repeated empty cells, which cost nothing here.
class ContentParser {
public:
    explicit ContentParser(const SheetRowSink& sink) : m_sink(sink) {}

    bool stopped() const { return m_stopped; }

    void take(QXmlStreamReader& xml) {
        if (m_stopped)
            return;
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            // A cell's comment holds paragraphs of its own; everything inside it is skipped, or
            // its words would join the cell's text.
            if (m_annotation > 0 || name == QLatin1String("annotation")) {
                m_annotation += name == QLatin1String("annotation");
                return;
            }
            if (name == QLatin1String("table")) {
                ++m_tables;
            } else if (m_tables != 1) {
                // Elements before the first table, or after a second one has opened, are not cells
                // to import.
                return;
            } else if (name == QLatin1String("table-row")) {
                m_rowRepeat = Repeat(xml, QLatin1StringView("number-rows-repeated"));
                m_row.clear();
                m_pendingEmpty = 0;
            } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
                startCell(xml);
            } else if (name == QLatin1String("p")) {
                // Paragraphs are joined by a line break: "a" and "b" become "a\nb", with none
                // before the first.
                if (m_paragraphs++ > 0)
                    m_text += u'\n';
            } else if (name == QLatin1String("s")) {
                // Runs of spaces are stored as a count; the cap keeps one huge count from filling
                // memory.
                m_text += QString(std::min(Repeat(xml, QLatin1StringView("c")), 1000), u' ');
            } else if (name == QLatin1String("tab")) {
                m_text += u'\t';
            } else if (name == QLatin1String("line-break")) {
                m_text += u'\n';
            }
        } else if (xml.isEndElement()) {
            if (m_annotation > 0) {
                m_annotation -= name == QLatin1String("annotation");
                return;
            }
            if (name == QLatin1String("table")) {
                if (++m_tablesEnded == 1)
                    throw FirstTableRead{};
            } else if (m_tables != 1) {
                return;
            } else if (name == QLatin1String("table-cell") || name == QLatin1String("covered-table-cell")) {
                endCell();
            } else if (name == QLatin1String("table-row")) {
                endRow();
            }
        } else if (xml.isCharacters() && m_inCell && m_paragraphs > 0 && m_annotation == 0) {
            m_text += xml.text();
        }
    }

private:
    // An attribute that is missing, unreadable, zero, negative or too large for an int counts as
    // 1.
    static int Repeat(const QXmlStreamReader& xml, QLatin1StringView attribute) {
        const int count = XmlAttribute(xml, attribute).toInt();
        return count > 0 ? count : 1;
    }

    // Attributes can be read only at the start tag, so they are copied here for endCell, which
    // runs after the text has arrived.
    void startCell(const QXmlStreamReader& xml) {
        m_inCell = true;
        m_cellRepeat = Repeat(xml, QLatin1StringView("number-columns-repeated"));
        m_type = XmlAttribute(xml, QLatin1StringView("value-type")).toString();
        m_value = XmlAttribute(xml, m_type == QLatin1String("date") ? QLatin1StringView("date-value")
                                                                    : QLatin1StringView("value"))
                      .toString();
        m_text.clear();
        m_paragraphs = 0;
    }

    // The typed value wins over the displayed text, which stays as the fallback when the value
    // cannot be read. A date-value of 1970-03-12T00:00:00 is cut to ten characters and becomes
    // 12/03/1970; a percentage shown as 12.5% has the value 0.125 and becomes the number 0.125.
    void endCell() {
        m_inCell = false;
        SheetCell cell = SheetCell::fromText(m_text);
        if (m_type == QLatin1String("date")) {
            const QDate date = QDate::fromString(m_value.left(10), Qt::ISODate);
            if (date.isValid())
                cell = {SheetCell::Kind::Date, date.toString(QStringLiteral("dd/MM/yyyy")), 0, date};
        } else if (m_type == QLatin1String("float") || m_type == QLatin1String("currency") ||
                   m_type == QLatin1String("percentage")) {
            bool ok = false;
            const double number = m_value.toDouble(&ok);
            if (ok)
                cell = {SheetCell::Kind::Number, ShortNumberText(number), number, {}};
        }
        // Empty cells are only counted, and become real ones when a filled cell follows. After one
        // filled cell and two empty ones, a cell repeated 3 times starts at 1 + 2 = 3 and the row
        // ends with 6 cells; empties at the end of a row are never written.
        if (cell.kind == SheetCell::Kind::Empty) {
            m_pendingEmpty += m_cellRepeat;
            return;
        }
        const qint64 start = m_row.size() + m_pendingEmpty;
        // Checked before the row grows, so an oversized repeat count allocates nothing.
        if (start + m_cellRepeat > kMaxSheetColumns)
            ThrowDamaged(QStringLiteral("troppe colonne"));
        m_row.resize(start);
        for (int i = 0; i < m_cellRepeat; ++i)
            m_row.append(cell);
        m_pendingEmpty = 0;
    }

    void endRow() {
        // Empty rows never reach the sink but still advance the number: after row 2, five empty
        // rows make the next filled one row 8.
        if (m_row.isEmpty()) {
            m_rowNumber += m_rowRepeat;
            return;
        }
        if (qint64(m_rowNumber) + m_rowRepeat > kMaxSheetRows)
            ThrowDamaged(QStringLiteral("troppe righe"));
        for (int i = 0; i < m_rowRepeat; ++i)
            if (!m_sink(++m_rowNumber, m_row)) {
                // The rest of the current piece is ignored by take; ReadOds ends the stream once
                // feed returns.
                m_stopped = true;
                return;
            }
    }

    // Held by reference, so the sink must outlive the parser.
    const SheetRowSink& m_sink;
    SheetRow m_row;
    QString m_type, m_value, m_text;
    qint64 m_rowNumber = 0;
    int m_tables = 0, m_tablesEnded = 0, m_annotation = 0;
    int m_rowRepeat = 1, m_cellRepeat = 1, m_paragraphs = 0;
    qint64 m_pendingEmpty = 0;
    bool m_inCell = false, m_stopped = false;
};
} // namespace

void ReadOds(const QString& path, const SheetRowSink& sink) {
    const WorkbookZip zip(path);
    if (!zip.has(QStringLiteral("content.xml")))
        throw SheetReadError(QStringLiteral("Il file non è un foglio di calcolo OpenDocument."));
    ContentParser parser(sink);
    XmlPump pump([&](QXmlStreamReader& xml) { parser.take(xml); });
    try {
        zip.stream(QStringLiteral("content.xml"), kContentLimit, [&](QByteArrayView piece) {
            pump.feed(piece);
            if (parser.stopped())
                throw FirstTableRead{};
        });
        pump.finish();
    } catch (const FirstTableRead&) {
    }
}
