#pragma once
// Reads back the text of a rendered PDF with its positions (pdftotext -bbox-layout from
// poppler-utils): every printed line with its box in millimetres from the sheet's top-left corner.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>

struct PdfLine {
    int page = 0; // 0-based
    QRectF box;   // millimetres
    QString text; // the line's words with one space between them
};

struct PdfText {
    int pages = 0;
    QList<PdfLine> lines;

    // The first line whose text contains `part`, or null.
    const PdfLine* find(const QString& part) const {
        for (const PdfLine& line : lines) {
            if (line.text.contains(part))
                return &line;
        }
        return nullptr;
    }
    QList<PdfLine> onPage(int page) const {
        QList<PdfLine> result;
        for (const PdfLine& line : lines) {
            if (line.page == page)
                result.append(line);
        }
        return result;
    }
};

inline PdfText ReadPdfText(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox-layout"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(120000);
    QXmlStreamReader xml(process.readAllStandardOutput());
    constexpr double kMmPerPoint = 25.4 / 72.0;
    auto attr = [&xml](const char* name) {
        return xml.attributes().value(QLatin1StringView(name)).toDouble() * kMmPerPoint;
    };
    PdfText result;
    PdfLine current;
    QStringList words;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1StringView("page")) {
                ++result.pages;
            } else if (xml.name() == QLatin1StringView("line")) {
                current = PdfLine();
                current.page = result.pages - 1;
                current.box =
                    QRectF(QPointF(attr("xMin"), attr("yMin")), QPointF(attr("xMax"), attr("yMax")));
                words.clear();
            } else if (xml.name() == QLatin1StringView("word")) {
                words.append(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1StringView("line")) {
            current.text = words.join(QLatin1Char(' '));
            result.lines.append(current);
        }
    }
    return result;
}
