/*
 * Lays out the register as landscape pages of positioned texts, in millimetres.
 * BuildRegisterReport turns an entry into one text per column, TextMeasure breaks these into
 * lines, and the longest cell sets the height of the row. PageFiller places the row at its running
 * top position, after a new page where the row would not fit. The check value follows the last
 * row, and page numbers come at the very end, when the total is known. Wrapping and drawing share
 * the same font, line height and paddings, so a change to one of these must reach both.
 */
#include "deskoutputs/registerreport.h"

#include "common/programsettings.h"
#include "common/textrules.h"
#include "core/desk/registerfields.h"
#include "core/desk/registerperiod.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

struct ReportColumn {
    const char* title;
    double width; // millimetres
};
// The printable width of an A4 landscape page, 277 mm, shared out.
constexpr ReportColumn kColumns[] = {{"N.", 12},         {"Tipo", 36},       {"Data e ora", 26},
                                     {"Nominativo", 42}, {"Tessera n.", 18}, {"Postazione", 20},
                                     {"Disciplina", 26}, {"Armi", 55},       {"Note", 42}};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

constexpr double kHeaderTop = 14; // the column headers, below the name and the period
constexpr double kHeaderHeight = 6;
constexpr double kRowsTop = kHeaderTop + kHeaderHeight;
constexpr double kFooterTop = 184; // "Pagina N di M"
constexpr double kLineHeight = 3.3;
constexpr double kRowPadding = 1.2;
constexpr double kCellPadding = 0.8;
// Kept free beyond the measured width, as a printer's fonts may run a little wider.
constexpr double kWrapSlack = 0.5;
// A gap of 3 mm and two lines of 4 mm, as addCheck places them.
constexpr double kCheckHeight = 11; // the check value's block at the foot of the last page
// The most lines a cell shows: a row never grows past one page.
constexpr qsizetype kMaxCellLines =
    static_cast<qsizetype>((kFooterTop - 2 - kRowsTop - kRowPadding) / kLineHeight);
const QColor kHeaderFill(0xD9, 0xE4, 0xF0);
const QColor kRule(0x70, 0x80, 0x90);

// Used both to measure and to draw the cells; with two different fonts the measured line breaks
// would no longer fit the columns.
ReportFont cellFont() {
    return ReportFont{QStringLiteral("Arial"), 7, false};
}

// Measures texts in millimetres at a fixed resolution, so the wrapping does not depend on the
// screen.
class TextMeasure {
public:
    // Nothing is painted on this one-pixel image: it only lends its resolution to the font
    // metrics.
    TextMeasure() : m_device(1, 1, QImage::Format_RGB32) {
        m_device.setDotsPerMeterX(kDotsPerMm * 1000);
        m_device.setDotsPerMeterY(kDotsPerMm * 1000);
    }
    // The text broken into lines that fit the width: at spaces where it can, anywhere otherwise.
    QStringList wrap(const QString& text, const ReportFont& font, double widthMm) const {
        QFont qfont(font.family);
        qfont.setPointSizeF(font.points);
        qfont.setBold(font.bold);
        const QFontMetricsF metrics(qfont, &m_device);
        const double width = widthMm * kDotsPerMm;
        QStringList lines;
        // Line breaks in the text are kept, while runs of spaces shrink to one, as the empty parts
        // are skipped.
        for (const QString& paragraph : text.split(u'\n')) {
            QString line;
            for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (metrics.horizontalAdvance(candidate) <= width) {
                    line = candidate;
                    continue;
                }
                // The line is empty here when the word alone is too wide; without this test a
                // blank line would come before it.
                if (!line.isEmpty())
                    lines.append(line);
                line = word;
                // Cuts a word wider than the column into the longest pieces that fit, shortening
                // by one character at a time. A piece has at least one character, so the loop ends
                // even in a column narrower than a single letter. The remainder stays in `line`,
                // and the next word may still join it.
                while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
                    qsizetype cut = line.size() - 1;
                    while (cut > 1 && metrics.horizontalAdvance(line.left(cut)) > width)
                        --cut;
                    lines.append(line.left(cut));
                    line = line.mid(cut);
                }
            }
            // Also runs for an empty paragraph, so an empty text gives one empty line and the
            // result is never an empty list.
            lines.append(line);
        }
        return lines;
    }

private:
    static constexpr int kDotsPerMm = 48; // about 1200 dots per inch
    QImage m_device;
};

QString timeText(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    return DateText(local.date()) + QLatin1Char(' ') + local.time().toString(QStringLiteral("HH:mm"));
}

// One text per column, in the order of kColumns: the two are matched by index alone, so a column
// added to one must be added to the other at the same place.
QStringList cellTexts(const RegisterEntry& entry, const EntriesBySequence& entries) {
    const QMap<QString, QString> fields = EntryFields(entry, entries);
    return {QString::number(entry.sequence),
            EntryKindText(entry),
            timeText(entry.time),
            EntryName(fields),
            fields.value(RegisterFields::Tessera),
            fields.value(RegisterFields::Postazione),
            fields.value(RegisterFields::Disciplina),
            EntryWeapons(fields),
            EntryNotes(fields)};
}

// Writes on the layout's last page and keeps in m_top where the next row starts. Call newPage
// before the first row and numberPages once, after everything else. It holds references, so the
// layout and the input must outlive it.
class PageFiller {
public:
    PageFiller(ReportLayout& layout, const RegisterReportInput& input) : m_layout(layout), m_input(input) {}

    void newPage() {
        ReportPage& page = m_layout.addPage();
        page.addText(QStringLiteral("txtPoligono"), QRectF(0, 0, 277, 7), m_input.rangeName,
                     ReportFont{QStringLiteral("Arial"), 12, true});
        page.addText(QStringLiteral("txtPeriodo"), QRectF(0, 7, 277, 5),
                     QStringLiteral("Registro delle presenze ") + PeriodText(m_input.from, m_input.to),
                     ReportFont{QStringLiteral("Arial"), 9, false});
        double left = 0;
        for (const ReportColumn& column : kColumns) {
            ReportItem& header = page.addText(
                QStringLiteral("txtColonna"), QRectF(left, kHeaderTop, column.width, kHeaderHeight),
                QString::fromUtf8(column.title), ReportFont{QStringLiteral("Arial"), 7, true},
                Qt::AlignLeft | Qt::AlignVCenter);
            header.fill = kHeaderFill;
            header.outline = kRule;
            header.outlineWidth = 0.1;
            header.padding = QMarginsF(kCellPadding, 0, kCellPadding, 0);
            left += column.width;
        }
        m_top = kRowsTop;
    }

    // The height left above the footer, less a 2 mm gap: 184 - 2 - 20 = 162 mm on a fresh page.
    double room() const { return kFooterTop - 2 - m_top; }

    // The caller has already checked the height against room(); nothing here starts a new page.
    // The cells all get the height of the row, so their outlines form a closed grid.
    void addRow(const QList<QStringList>& cells, double height) {
        ReportPage& page = m_layout.pages.last();
        double left = 0;
        for (int i = 0; i < kColumnCount; ++i) {
            ReportItem& cell =
                page.addText(QStringLiteral("txtVoce"), QRectF(left, m_top, kColumns[i].width, height),
                             cells.at(i).join(u'\n'), cellFont());
            cell.outline = kRule;
            cell.outlineWidth = 0.1;
            cell.padding = QMarginsF(kCellPadding, kRowPadding / 2, kCellPadding, 0);
            // The same pitch the height was computed with. The lines were broken beforehand and
            // are joined with line breaks, so n lines take n times 3.3 mm, plus 0.6 mm of padding
            // above and 0.6 mm left below.
            cell.linePitch = kLineHeight;
            left += kColumns[i].width;
        }
        m_top += height;
    }

    // Sets the count of the printed entries beside that of the whole register, since the check
    // value covers the whole chain and not just the period.
    void addCheck(int printed) {
        ReportPage& page = m_layout.pages.last();
        const double top = m_top + 3;
        page.addText(QStringLiteral("txtVociStampate"), QRectF(0, top, 277, 4),
                     QStringLiteral("Voci stampate: ") + QString::number(printed) +
                         QStringLiteral(". Voci nel registro: ") + QString::number(m_input.chain.entries) +
                         QLatin1Char('.'),
                     cellFont());
        page.addText(QStringLiteral("txtControllo"), QRectF(0, top + 4, 277, 4),
                     QStringLiteral("Valore di controllo del registro: ") + ChainCheckText(m_input.chain),
                     ReportFont{QStringLiteral("Courier New"), 7, false});
        m_top = top + kCheckHeight;
    }

    // A separate pass over the finished pages, because "di M" needs the final count. Date and
    // number share the footer line, in the left and right halves of the 277 mm.
    void numberPages() {
        const qsizetype count = m_layout.pages.size();
        for (qsizetype i = 0; i < count; ++i) {
            ReportPage& page = m_layout.pages[i];
            page.addText(QStringLiteral("txtStampa"), QRectF(0, kFooterTop, 138, 5),
                         QStringLiteral("Stampato il ") + DateText(m_input.printDate), cellFont());
            page.addText(QStringLiteral("txtPagina"), QRectF(139, kFooterTop, 138, 5),
                         QStringLiteral("Pagina ") + QString::number(i + 1) + QStringLiteral(" di ") +
                             QString::number(count),
                         cellFont(), Qt::AlignRight | Qt::AlignTop);
        }
    }

private:
    ReportLayout& m_layout;
    const RegisterReportInput& m_input;
    double m_top = kRowsTop;
};

} // namespace

// A name made only of spaces counts as none, thanks to the trimming.
QString RangeName() {
    const QString name = ProgramSettings::value(QStringLiteral("Registro/NomePoligono")).toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Radavadi") : name;
}

QString PeriodText(QDate from, QDate to) {
    if (from == to)
        return QStringLiteral("del ") + DateText(from);
    return QStringLiteral("dal ") + DateText(from) + QStringLiteral(" al ") + DateText(to);
}

QString ChainCheckText(const ChainCheck& chain) {
    switch (chain.result) {
    case ChainCheck::Result::Intact:
        // An intact register without entries has no last hash to print, so words take its place.
        if (chain.entries == 0)
            return QStringLiteral("registro vuoto");
        return QString::fromLatin1(chain.lastHash.toHex().toUpper());
    case ChainCheck::Result::Altered:
        return QStringLiteral("non disponibile, la voce n. %1 risulta alterata").arg(chain.sequence);
    case ChainCheck::Result::Removed:
        return QStringLiteral("non disponibile, manca la voce n. %1").arg(chain.sequence);
    case ChainCheck::Result::Inserted:
        return QStringLiteral("non disponibile, la voce n. %1 risulta inserita").arg(chain.sequence);
    case ChainCheck::Result::Torn:
        return QStringLiteral("non disponibile, il registro \u00E8 interrotto dopo la voce n. %1")
            .arg(chain.sequence);
    }
    // Reached only if the result holds a value outside the cases above.
    return QString();
}

ReportLayout BuildRegisterReport(const RegisterReportInput& input) {
    ReportLayout layout(QPageLayout::Landscape);
    PageFiller filler(layout, input);
    const TextMeasure measure;
    // Built from the period's entries alone, the only ones this report is given.
    const EntriesBySequence bySequence = IndexBySequence(input.entries);
    // Started before the loop, so a period without entries still prints a page with the headers
    // and the check value.
    filler.newPage();
    for (const RegisterEntry& entry : input.entries) {
        const QStringList texts = cellTexts(entry, bySequence);
        QList<QStringList> cells;
        qsizetype lines = 1;
        for (int i = 0; i < kColumnCount; ++i) {
            // The usable width is the column less both side paddings and the slack: for "N." that
            // is 12 - 1.6 - 0.5 = 9.9 mm.
            QStringList wrapped =
                measure.wrap(texts.at(i), cellFont(), kColumns[i].width - 2 * kCellPadding - kWrapSlack);
            // The limit works out at (184 - 2 - 20 - 1.2) / 3.3 = 48.7, so 48 lines. Such a row is
            // 159.6 mm high and fits the 162 mm of a fresh page; without the limit a longer one
            // would run over the footer even on a new page. The ellipsis marks the cut.
            if (wrapped.size() > kMaxCellLines) {
                wrapped.resize(kMaxCellLines);
                wrapped.last() += QStringLiteral(" \u2026");
            }
            cells.append(wrapped);
            lines = std::max(lines, cells.last().size());
        }
        const double height = static_cast<double>(lines) * kLineHeight + kRowPadding;
        // A row is never split between pages. Rows of two lines are 7.8 mm high: twenty take 156
        // mm, and the twenty-first finds 6 mm left and opens the next page.
        if (height > filler.room())
            filler.newPage();
        filler.addRow(cells, height);
    }
    // The check block is kept whole as well: with less than 11 mm left it moves to a further page,
    // which carries the headers but no rows.
    if (filler.room() < kCheckHeight)
        filler.newPage();
    filler.addCheck(static_cast<int>(input.entries.size()));
    filler.numberPages();
    return layout;
}
