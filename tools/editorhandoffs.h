#pragma once
// The per-use screens both card editors open the same way: the attachments screen on the card's
// hidden attachment labels, and the code check on the fiscal code field.

#include <QList>
#include <QString>

class QLabel;
class QWidget;

// Opens the attachments screen with the six labels lblFile01 to lblDesc03 (in that order); the
// rows come back into them only when the user applies them, and reach the file with the next
// save. tag: "tiratori" or "armi", the editor that opens it; cardNumber: the card on screen (0 for
// a new card), whose own stored files never count as another card's.
void OpenCardAttachments(QWidget* editor, const QString& tag, const QList<QLabel*>& hidden, int cardNumber);

// Checks the code typed in an editor: a code of digits alone is a VAT number, anything else a
// fiscal code.
void OpenCodeCheck(QWidget* editor, const QString& typedCode);
