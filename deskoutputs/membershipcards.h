#pragma once
// Membership cards of credit-card size (85.6 x 54 mm), ten on an A4 sheet in two columns with cut
// marks around them: the range's name, the shooter's photo, name, card number, the membership's
// expiry and a QR code of the card number, so that a reader at the desk checks the shooter in with
// one scan.

#include "output/reportlayout.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

struct MembershipCard {
    QString name;
    QString number; // "Tessera n."
    QString expiry; // "dd/mm/yyyy", as on the card; may be empty
    QImage photo;   // null for the placeholder picture
};

inline constexpr QSizeF kMembershipCardSize(85.6, 54);

// The QR code of the text with its quiet zone of four modules, each module a square of the given
// pixels, black on white; a null image when the text cannot be encoded.
QImage QrCodeImage(const QString& text, int pixelsPerModule);
// Where the QR code of the card goes on the sheet, in millimetres of the printable area.
QRectF MembershipCardQrPlace(int indexOnSheet);
// The cards, ten a sheet, in order.
ReportLayout BuildMembershipCards(const QList<MembershipCard>& cards, const QString& rangeName);

// The cards of the given shooter records (1 for the first card of the archive), with their photos.
// Records with no card number are left out and named in `skipped`; records past the archive's end
// are left out silently. Throws ArchiveError.
QList<MembershipCard> ReadMembershipCards(const QList<qint64>& records, QStringList& skipped);
