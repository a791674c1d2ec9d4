/*
 * Reads the first sheet of an .xlsx workbook and hands its rows to a sink one at a time. The small
 * parts come first, because cells refer to them by index: workbook.xml and its relationships give
 * the sheet's path and date system, the styles tell which cells are dates, and the shared strings
 * hold the texts. The sheet itself is then streamed through an XmlPump into a SheetParser, which
 * keeps one row at a time. Rows reach the sink before the rest of the sheet has been read, so an
 * error can still follow rows already delivered.
 */
#include "core/import/sheetreader.h"
#include "core/import/workbookzip.h"

#include <QHash>
#include <QVector>

namespace {
constexpr qint64 kSmallPartLimit = 64 << 20;
// The cast comes before the shift because 4 << 30 does not fit in an int.
constexpr qint64 kSheetLimit = qint64(4) << 30;
// A table this large is no list of members: it would only fill the memory.
constexpr qsizetype kMaxSharedStrings = 4'000'000;
constexpr qsizetype kMaxSharedCharacters = 128 << 20;

// A number format shows a date when its code names days, months or years outside quoted text,
// escapes and bracketed parts (colours, conditions, elapsed hours).
bool IsDateFormatCode(QStringView code) {
    // The letter m means months or minutes, so it is decided only at the end: "mmm" is a date,
    // while "mm:ss" also sets clock and is not. A d or y outside the skipped parts settles it at
    // once, whatever else the code holds.
    bool month = false, clock = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These three characters take the next one as a literal, a width or a fill, so the d
            // in "0\d" names no day.
            ++i;
        } else if (c == u'[') {
            i = code.indexOf(u']', i + 1);
            if (i < 0)
                break;
        } else if (c == u'd' || c == u'y') {
            return true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            clock = true;
        }
    }
    return month && !clock;
}

// Asked only for ids that styles.xml does not define itself; both ends of each range count.
bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

struct Workbook {
    bool system1904 = false;
    QString sheetPath;
    QVector<bool> dateStyles; // by the cell's style index
    // A cell of type "s" holds a 0-based index into this list, so its order must be that of the si
    // elements.
    QStringList shared;
};

void ReadWhole(const WorkbookZip& zip, const QString& name,
               const std::function<void(QXmlStreamReader&)>& handler) {
    XmlPump pump(handler);
    zip.stream(name, kSmallPartLimit, [&](QByteArrayView piece) { pump.feed(piece); });
    pump.finish();
}

// Targets are relative to the xl folder unless they start with a slash: "worksheets/sheet1.xml"
// becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" just loses its slash, as
// entry names in the zip have none.
QString ResolveTarget(const QString& target) {
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

Workbook ReadWorkbookParts(const WorkbookZip& zip) {
    Workbook book;
    QString firstSheetId;
    ReadWhole(zip, QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& xml) {
        if (!xml.isStartElement())
            return;
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView flag = XmlAttribute(xml, QLatin1StringView("date1904"));
            book.system1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
            // This is the relationship id (r:id), found without its prefix; the next part read
            // maps it to a path, so workbook.xml has to be read before the relationships.
            firstSheetId = XmlAttribute(xml, QLatin1StringView("id")).toString();
        }
    });
    if (zip.has(QStringLiteral("xl/_rels/workbook.xml.rels")))
        ReadWhole(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& xml) {
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship") &&
                book.sheetPath.isEmpty() && XmlAttribute(xml, QLatin1StringView("Id")) == firstSheetId)
                book.sheetPath = ResolveTarget(XmlAttribute(xml, QLatin1StringView("Target")).toString());
        });
    if (book.sheetPath.isEmpty())
        book.sheetPath = QStringLiteral("xl/worksheets/sheet1.xml");

    if (zip.has(QStringLiteral("xl/styles.xml"))) {
        QHash<int, bool> customDates;
        bool inCellXfs = false;
        ReadWhole(zip, QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader& xml) {
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
                customDates.insert(XmlAttribute(xml, QLatin1StringView("numFmtId")).toInt(),
                                   IsDateFormatCode(XmlAttribute(xml, QLatin1StringView("formatCode"))));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                // Only xf elements inside cellXfs are counted, since a cell's s attribute indexes
                // that list. Adding the ones from cellStyleXfs would shift every index after them.
                inCellXfs = xml.isStartElement();
            } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
                const int id = XmlAttribute(xml, QLatin1StringView("numFmtId")).toInt();
                // A format the file defines wins over the built-in meaning of its id, even when it
                // is no date. This relies on the numFmt elements coming before cellXfs, as they do
                // in the schema's order.
                book.dateStyles.append(customDates.contains(id) ? customDates.value(id)
                                                                : IsBuiltInDateFormat(id));
            }
        });
    }

    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        QString text;
        // Phonetic runs (rPh) carry their own t elements with the reading of the text; they are
        // left out so that they do not get mixed into it. The t elements of rich text runs are
        // joined into one string.
        int depthInPhonetic = 0;
        bool inText = false;
        qsizetype characters = 0;
        ReadWhole(zip, QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& xml) {
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("rPh"))
                    ++depthInPhonetic;
                else if (xml.name() == QLatin1String("t"))
                    inText = depthInPhonetic == 0;
                else if (xml.name() == QLatin1String("si"))
                    text.clear();
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("rPh"))
                    --depthInPhonetic;
                else if (xml.name() == QLatin1String("t"))
                    inText = false;
                else if (xml.name() == QLatin1String("si")) {
                    characters += text.size();
                    if (book.shared.size() >= kMaxSharedStrings || characters > kMaxSharedCharacters)
                        throw SheetReadError(
                            QStringLiteral("Il file contiene una tabella di testi troppo grande "
                                           "per un archivio e non viene letto."));
                    // An empty si is stored too: skipping it would make later indexes point to the
                    // wrong text.
                    book.shared.append(text);
                }
            } else if (xml.isCharacters() && inText) {
                text += xml.text();
            }
        });
    }
    return book;
}

// "BC12" → 54 (0-based column), or -1.
int ColumnOfReference(QStringView reference) {
    // Letters are digits in base 26 from A = 1: B gives 2, then C gives 2 * 26 + 3 = 55, and
    // taking 1 off makes it 54.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        // Checked at each letter, so a long run of them cannot overflow the int. XFD reaches 16384
        // and passes as column 16383; XFE is refused.
        if (column > kMaxSheetColumns)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// Builds rows from the sheet's tokens: a c start element resets the cell state, v or t collects
// its text, the c end element places the cell, and the row end element sends the row. After the
// sink has returned false, further tokens are ignored.
class SheetParser {
public:
    SheetParser(const Workbook& book, const SheetRowSink& sink) : m_book(book), m_sink(sink) {}

    bool stopped() const { return m_stopped; }

    void take(QXmlStreamReader& xml) {
        if (m_stopped)
            return;
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("row")) {
                const int number = XmlAttribute(xml, QLatin1StringView("r")).toInt();
                // A row without a usable number follows the one before it; the first such row is
                // 1, since m_rowNumber starts at 0.
                m_rowNumber = number > 0 ? number : m_rowNumber + 1;
                if (m_rowNumber > kMaxSheetRows)
                    ThrowDamaged(QStringLiteral("troppe righe"));
                m_row.clear();
            } else if (name == QLatin1String("c")) {
                const QStringView reference = XmlAttribute(xml, QLatin1StringView("r"));
                // A cell without a reference goes right after the last place filled in the row.
                m_column = reference.isEmpty() ? int(m_row.size()) : ColumnOfReference(reference);
                if (m_column < 0 || m_column >= kMaxSheetColumns)
                    ThrowDamaged(QStringLiteral("cella %1 fuori dal foglio").arg(reference));
                m_type = XmlAttribute(xml, QLatin1StringView("t")).toString();
                m_style = XmlAttribute(xml, QLatin1StringView("s")).toInt();
                m_value.clear();
                m_phonetic = 0;
            } else if (name == QLatin1String("rPh")) {
                ++m_phonetic;
            } else if (name == QLatin1String("v") || (name == QLatin1String("t") && m_phonetic == 0)) {
                m_inValue = true;
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("v") || name == QLatin1String("t")) {
                m_inValue = false;
            } else if (name == QLatin1String("rPh")) {
                --m_phonetic;
            } else if (name == QLatin1String("c")) {
                endCell();
            } else if (name == QLatin1String("row")) {
                // Trailing empty cells are cut, and a row left with none is not sent, so the row
                // numbers the sink sees may have gaps.
                while (!m_row.isEmpty() && m_row.constLast().kind == SheetCell::Kind::Empty)
                    m_row.removeLast();
                if (!m_row.isEmpty() && !m_sink(m_rowNumber, m_row))
                    m_stopped = true;
            }
        } else if (xml.isCharacters() && m_inValue) {
            // One value can arrive as several character tokens, so it is appended and not
            // assigned.
            m_value += xml.text();
        }
    }

private:
    void endCell() {
        SheetCell cell;
        if (m_type == QLatin1String("s")) {
            bool ok = false;
            const qsizetype index = m_value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_book.shared.size())
                ThrowDamaged(QStringLiteral("testo condiviso %1 inesistente").arg(m_value));
            cell = SheetCell::fromText(m_book.shared[index]);
        } else if (m_type == QLatin1String("inlineStr") || m_type == QLatin1String("str") ||
                   m_type == QLatin1String("e")) {
            cell = SheetCell::fromText(m_value);
        } else if (m_type == QLatin1String("d")) {
            // Only the day is kept: "2024-03-05T10:30:00" is cut to "2024-03-05" and shown as
            // 05/03/2024. Text that is no date stays as it is.
            const QDate date = QDate::fromString(m_value.left(10), Qt::ISODate);
            cell = date.isValid() ? SheetCell{SheetCell::Kind::Date,
                                              date.toString(QStringLiteral("dd/MM/yyyy")), 0, date}
                                  : SheetCell::fromText(m_value);
        } else if (!m_value.isEmpty()) {
            bool ok = false;
            const double number = m_value.toDouble(&ok);
            const bool dated =
                m_style >= 0 && m_style < m_book.dateStyles.size() && m_book.dateStyles[m_style];
            // A number becomes a date only when its style says so and the serial converts to a
            // valid one; otherwise it stays a number.
            const QDate date = ok && dated ? SpreadsheetSerialDate(number, m_book.system1904) : QDate();
            if (date.isValid())
                cell = {SheetCell::Kind::Date, date.toString(QStringLiteral("dd/MM/yyyy")), number, date};
            else if (ok)
                cell = {SheetCell::Kind::Number, ShortNumberText(number), number, {}};
            else
                cell = SheetCell::fromText(m_value);
        }
        // Cells left out of the XML are filled in with default ones: if C is the first cell, the
        // row grows from 0 to 3 places. A second cell with the same reference replaces the first.
        if (m_row.size() <= m_column)
            m_row.resize(m_column + 1);
        m_row[m_column] = std::move(cell);
    }

    // Both references are kept, not copied, so the workbook and the sink must outlive the parser.
    const Workbook& m_book;
    const SheetRowSink& m_sink;
    SheetRow m_row;
    int m_rowNumber = 0;
    int m_column = 0;
    int m_style = 0;
    int m_phonetic = 0;
    bool m_inValue = false;
    bool m_stopped = false;
    QString m_type;
    QString m_value;
};

// Thrown to leave the stream call early once the sink wants no more rows, as its callback returns
// nothing that could stop it.
struct SheetRead {};
} // namespace

void ReadXlsx(const QString& path, const SheetRowSink& sink) {
    const WorkbookZip zip(path);
    if (!zip.has(QStringLiteral("xl/workbook.xml")))
        throw SheetReadError(QStringLiteral("Il file non è una cartella di lavoro di Excel."));
    const Workbook book = ReadWorkbookParts(zip);
    SheetParser parser(book, sink);
    XmlPump pump([&](QXmlStreamReader& xml) { parser.take(xml); });
    try {
        zip.stream(book.sheetPath, kSheetLimit, [&](QByteArrayView piece) {
            pump.feed(piece);
            // Looked at after each piece, not each row; the parser ignores what is left of the
            // piece. The throw also skips finish, which would take the unread rest of the sheet
            // for incomplete XML.
            if (parser.stopped())
                throw SheetRead{};
        });
        pump.finish();
    } catch (const SheetRead&) {
    }
}
