#pragma once
// The weapons file in a grid, exported to Schedario_Armi.xls in the program folder.

#include "output/exportscreen.h"

class TfrmExpArmi : public ExportScreen {
    Q_OBJECT
public:
    explicit TfrmExpArmi(QWidget* owner);
};
