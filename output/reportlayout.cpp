/*
 * Collects the boxes, texts and pictures of a report as plain items on A4 pages. Pages are added
 * first, then items on them; named items can be found again later to replace their text or
 * picture.
 */
#include "output/reportlayout.h"

#include <QPageSize>

// The reference lets the caller adjust the item further, but the next item added to this page may
// move it.
ReportItem& ReportPage::addBox(const QRectF& rect, const QColor& fill, const QColor& outline) {
    ReportItem& item = items.emplace_back();
    item.kind = ReportItem::Kind::Box;
    item.rect = rect;
    item.fill = fill;
    item.outline = outline;
    return item;
}

ReportItem& ReportPage::addText(const QString& name, const QRectF& rect, const QString& text,
                                const ReportFont& font, Qt::Alignment alignment) {
    ReportItem& item = items.emplace_back();
    item.kind = ReportItem::Kind::Text;
    item.name = name;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    return item;
}

ReportItem& ReportPage::addPicture(const QString& name, const QRectF& rect, const QImage& picture) {
    ReportItem& item = items.emplace_back();
    item.kind = ReportItem::Kind::Picture;
    item.name = name;
    item.rect = rect;
    item.picture = picture;
    return item;
}

ReportLayout::ReportLayout(QPageLayout::Orientation orientation)
    : pageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter) {}

ReportPage& ReportLayout::addPage() {
    return pages.emplace_back();
}

void ReportLayout::setOrientation(QPageLayout::Orientation orientation) {
    pageLayout.setOrientation(orientation);
}

// In millimetres, inside the 10 mm margins: 190 x 277 upright, 277 x 190 in landscape.
QSizeF ReportLayout::printableSize() const {
    return pageLayout.paintRect(QPageLayout::Millimeter).size();
}

namespace {
// Both finds: the pages of a layout or of a const layout.
template <class Pages>
auto findItem(Pages& pages, const QString& name) -> decltype(&pages.first().items.first()) {
    // The first match in page and item order wins, so a later item with the same name is out of
    // reach.
    for (auto& page : pages) {
        for (auto& item : page.items) {
            if (item.name == name)
                return &item;
        }
    }
    return nullptr;
}
} // namespace

ReportItem* ReportLayout::find(const QString& name) {
    return findItem(pages, name);
}

const ReportItem* ReportLayout::find(const QString& name) const {
    return findItem(pages, name);
}

// False means that no item has this name and nothing was changed. The item's kind is not checked.
bool ReportLayout::setText(const QString& name, const QString& text) {
    ReportItem* item = find(name);
    if (item == nullptr)
        return false;
    item->text = text;
    return true;
}

bool ReportLayout::setPicture(const QString& name, const QImage& picture) {
    ReportItem* item = find(name);
    if (item == nullptr)
        return false;
    item->picture = picture;
    return true;
}
