#pragma once
// The shooters archive in a grid, exported to Archivio_Tiratori.xls in the program folder.

#include "output/exportscreen.h"

class TfrmExpTiratori : public ExportScreen {
    Q_OBJECT
public:
    explicit TfrmExpTiratori(QWidget* owner);
};
