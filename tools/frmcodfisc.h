#pragma once
// The fiscal-code check: tells whether a sixteen-character fiscal code has the right check
// character, in a message box, and closes. Nothing goes back to the editor that opened it.

#include "tools/checkdialog.h"

#include <memory>

namespace Ui {
class TfrmCodFisc;
}

class TfrmCodFisc : public CheckDialog {
    Q_OBJECT
public:
    TfrmCodFisc(QWidget* owner, const QString& code);
    ~TfrmCodFisc() override;

protected:
    void runCheck() override;

private:
    std::unique_ptr<Ui::TfrmCodFisc> m_ui;
};
