#pragma once
// Reads back the text of a rendered PDF with its positions (pdftotext -bbox from poppler-utils):
// every printed line with its box in millimetres from the sheet's top-left corner.

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>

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
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(120000);
    QXmlStreamReader xml(process.readAllStandardOutput());
    constexpr double kMmPerPoint = 25.4 / 72.0;
    auto attr = [&xml](const char* name) {
        return xml.attributes().value(QLatin1StringView(name)).toDouble() * kMmPerPoint;
    };
    // pdftotext splits a line into blocks at wide gaps: its words are put together again by page
    // and height, left to right.
    PdfText result;
    QList<PdfLine> words;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1StringView("page")) {
            ++result.pages;
        } else if (xml.name() == QLatin1StringView("word")) {
            PdfLine word;
            word.page = result.pages - 1;
            word.box = QRectF(QPointF(attr("xMin"), attr("yMin")), QPointF(attr("xMax"), attr("yMax")));
            word.text = xml.readElementText();
            words.append(word);
        }
    }
    std::stable_sort(words.begin(), words.end(), [](const PdfLine& a, const PdfLine& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(a.box.top() - b.box.top()) > 0.5)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    for (const PdfLine& word : words) {
        if (!result.lines.isEmpty() && result.lines.last().page == word.page &&
            qAbs(result.lines.last().box.top() - word.box.top()) <= 0.5) {
            PdfLine& line = result.lines.last();
            line.text += QLatin1Char(' ') + word.text;
            line.box = line.box.united(word.box);
        } else {
            result.lines.append(word);
        }
    }
    return result;
}
