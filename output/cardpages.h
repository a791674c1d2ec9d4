#pragma once
// The two card pages, A4 portrait, described as report layouts: the shooter card (royal-blue title
// bar, photo, 25 labelled field boxes) and the weapon card (title, photo, value line, labelled
// field boxes, notes and a footer with the moment of printing). Each text object is named after
// the editor control whose text it prints.

#include "archive/records.h"
#include "output/reportlayout.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <utility>

// The texts a card page prints, one per field of the card (in field order), as the editor's
// controls show them: a text the card could not store ("Łódź") prints as it is on screen. A
// stored card converts to its fields' texts.
struct CardTexts {
    QStringList texts;
    CardTexts(QStringList fieldTexts) : texts(std::move(fieldTexts)) {}
    template <class Layout> CardTexts(const CardRecord<Layout>& card) {
        for (int i = 0; i < CardRecord<Layout>::FieldCount; ++i)
            texts.append(card.text(static_cast<typename CardRecord<Layout>::Field>(i)));
    }
    QString at(int field) const { return field < texts.size() ? texts.at(field) : QString(); }
};

// The pages as designed, before any card is put on them.
ReportLayout ShooterCardLayout();
ReportLayout WeaponCardLayout();

// The pages of one card: every text object gets the card's field of the same name, trimmed and
// on one line, and the photo box gets the photo. Throws ReportError when the photo cannot be made
// ready for the page (too large for the memory there is).
ReportLayout ShooterCardPage(const CardTexts& card, const QImage& photo);
ReportLayout WeaponCardPage(const CardTexts& card, const QImage& photo, const QDateTime& printedAt);

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString PrintedAtText(const QDateTime& moment);
