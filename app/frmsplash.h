#pragma once
// The credits window: a large picture crediting the maker and the maker's web address as a link.
// Opened for one use by the start menu, centred over it.

#include <QDialog>

class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

public slots:
    // Only btnChiudi closes this window.
    void reject() override {}
};
