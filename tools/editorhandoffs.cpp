/*
 * Runs two modal screens for the card editors. Each screen is a local object that ends with its
 * call, so results must leave through callbacks: the attachments screen gets one, the code checks
 * none.
 */
#include "tools/editorhandoffs.h"

#include "common/textrules.h"
#include "kit/modal.h"
#include "tools/frmallegacartella.h"
#include "tools/frmcodfisc.h"
#include "tools/frmpartitaiva.h"

#include <QLabel>

void OpenCardAttachments(QWidget* editor, const QString& tag, const QList<QLabel*>& hidden, int cardNumber) {
    AttachmentRows current;
    for (int i = 0; i < 3; ++i) {
        current.file[i] = Trim(hidden[i]->text());
        current.desc[i] = Trim(hidden[3 + i]->text());
    }
    // The list is copied but its pointers still lead to the editor's labels: row i writes labels i
    // and 3 + i, so i = 1 fills 1 and 4.
    auto apply = [hidden](const AttachmentRows& rows) {
        for (int i = 0; i < 3; ++i) {
            hidden[i]->setText(rows.file[i]);
            hidden[3 + i]->setText(rows.desc[i]);
        }
    };
    // The screen writes back into the editor its tag names: the same labels either way.
    TfrmAllegaCartella attachments(editor, tag, current, apply, apply, cardNumber);
    Modal::exec(attachments);
}

void OpenCodeCheck(QWidget* editor, const QString& typedCode) {
    const QString code = Trim(typedCode);
    // An empty code goes to the fiscal-code screen, whatever IsAllDigits makes of it.
    if (!code.isEmpty() && IsAllDigits(code)) {
        TfrmPartitaIva check(editor, code);
        Modal::exec(check);
    } else {
        TfrmCodFisc check(editor, code);
        Modal::exec(check);
    }
}
