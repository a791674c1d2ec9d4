#pragma once
// The information window: what the program is, where its data lives, and the maker's e-mail
// address as a link that starts a message to the maker. Opened for one use by the start menu.

#include <QDialog>

class TfrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    // The link handed to the mail program: subject "Software Radavadi" and a greeting as body.
    static QString MailLink();

public slots:
    // Only btnChiudi closes this window.
    void reject() override {}
};
