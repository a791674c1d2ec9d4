#pragma once
// The cells of a workbook's sheet XML, by reference ("A1", "R2"), as a spreadsheet program reads them.

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

struct SheetCell {
    QString type;  // "" for a number or date, "inlineStr" or "s" for text
    int style = 0; // index into the styles' cellXfs
    QString value; // a number's <v>
    QString text;  // an inline string's text, "_xHHHH_" decoded
    bool formula = false;
};

// A text as a spreadsheet program reads it: each "_xHHHH_" is the character it encodes.
inline QString DecodedSheetText(const QString& text) {
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString hex = text.mid(i + 2, 4);
        if (text.mid(i, 2) == u"_x" && text.mid(i + 6, 1) == u"_" && hex.size() == 4 &&
            std::all_of(hex.begin(), hex.end(), isHex)) {
            decoded.append(QChar(static_cast<char16_t>(hex.toUInt(nullptr, 16))));
            i += 6;
        } else {
            decoded.append(text.at(i));
        }
    }
    return decoded;
}

inline QHash<QString, SheetCell> SheetCells(const QByteArray& xml) {
    QHash<QString, SheetCell> cells;
    QXmlStreamReader reader(xml);
    QString ref;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == u"c") {
            ref = reader.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = reader.attributes().value(QLatin1String("t")).toString();
            cells[ref].style = reader.attributes().value(QLatin1String("s")).toInt();
        } else if (name == u"v") {
            cells[ref].value = reader.readElementText();
        } else if (name == u"t") {
            cells[ref].text = DecodedSheetText(reader.readElementText());
        } else if (name == u"f") {
            cells[ref].formula = true;
        }
    }
    return cells;
}

// The number format code of each cellXfs style index (empty for the general format).
inline QList<QString> StyleFormats(const QByteArray& stylesXml) {
    QHash<QString, QString> codes;
    QList<QString> styles;
    QXmlStreamReader reader(stylesXml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"cellXfs")
            inCellXfs = false;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"numFmt")
            codes.insert(reader.attributes().value(QLatin1String("numFmtId")).toString(),
                         reader.attributes().value(QLatin1String("formatCode")).toString());
        else if (reader.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && reader.name() == u"xf") {
            const QString id = reader.attributes().value(QLatin1String("numFmtId")).toString();
            styles.append(id == QLatin1String("2")    ? QStringLiteral("0.00")
                          : id == QLatin1String("49") ? QStringLiteral("@")
                                                      : codes.value(id));
        }
    }
    return styles;
}

// Whether the font of each cellXfs style is bold.
inline QList<bool> StyleBold(const QByteArray& stylesXml) {
    QList<bool> fonts;
    QList<bool> styles;
    QXmlStreamReader reader(stylesXml);
    enum { None, Fonts, CellXfs } section = None;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && (reader.name() == u"fonts" || reader.name() == u"cellXfs"))
            section = None;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"fonts")
            section = Fonts;
        else if (reader.name() == u"cellXfs")
            section = CellXfs;
        else if (section == Fonts && reader.name() == u"font")
            fonts.append(false);
        else if (section == Fonts && reader.name() == u"b")
            fonts.last() = true;
        else if (section == CellXfs && reader.name() == u"xf")
            styles.append(fonts.value(reader.attributes().value(QLatin1String("fontId")).toInt()));
    }
    return styles;
}
