#pragma once
// The VAT-number check: tells whether an eleven-digit VAT number has the right check digit and,
// when it has, which VAT office issued it; then closes. Only digits can be typed.

#include "tools/checkdialog.h"

#include <memory>

namespace Ui {
class TfrmPartitaIva;
}

class TfrmPartitaIva : public CheckDialog {
    Q_OBJECT
public:
    TfrmPartitaIva(QWidget* owner, const QString& number);
    ~TfrmPartitaIva() override;

protected:
    void runCheck() override;

private:
    std::unique_ptr<Ui::TfrmPartitaIva> m_ui;
};
