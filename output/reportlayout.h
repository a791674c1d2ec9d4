#pragma once
// A printed document described as data: pages of boxes, texts and pictures placed in millimetres
// from the top-left corner of the printable area (inside the margins). The renderer draws it; the
// screens that print only fill it, finding objects by name as the card pages and the list report do.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 8;
    bool bold = false;
};

struct ReportItem {
    enum class Kind { Box, Text, Picture };

    Kind kind = Kind::Box;
    QString name;              // how a filler finds the object ("txtTitolo"); may be empty
    QRectF rect;               // millimetres, from the top-left corner of the printable area
    QColor fill;               // background; invalid for none
    QColor outline;            // border; invalid for none
    double outlineWidth = 0.2; // millimetres

    // Text: each line ('\n' between lines) on one line, never wrapped, cut at the box's edges.
    QString text;
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QMarginsF padding;    // millimetres kept free inside the box
    double linePitch = 0; // millimetres from one line to the next; 0 for the font's own spacing

    // Picture: scaled to fit the box with its proportions kept, centred.
    QImage picture;
};

struct ReportPage {
    QList<ReportItem> items;

    ReportItem& addBox(const QRectF& rect, const QColor& fill, const QColor& outline);
    ReportItem& addText(const QString& name, const QRectF& rect, const QString& text, const ReportFont& font,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    ReportItem& addPicture(const QString& name, const QRectF& rect, const QImage& picture = QImage());
};

class ReportLayout {
public:
    // A4 with 10 mm margins on every side.
    explicit ReportLayout(QPageLayout::Orientation orientation = QPageLayout::Portrait);

    QPageLayout pageLayout;
    QList<ReportPage> pages;

    ReportPage& addPage();
    void setOrientation(QPageLayout::Orientation orientation);
    // The printable area's size in millimetres.
    QSizeF printableSize() const;

    // The first object of that name on any page, or null.
    ReportItem* find(const QString& name);
    const ReportItem* find(const QString& name) const;
    // False when no object has that name.
    bool setText(const QString& name, const QString& text);
    bool setPicture(const QString& name, const QImage& picture);
};
