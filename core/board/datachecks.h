#pragma once
// The data checks of the shooters archive: fiscal codes whose check character is wrong or whose
// birth date does not exist, fiscal codes that disagree with the card's date of birth or sex, VAT
// numbers (companies as owners) with a wrong check digit, one fiscal code on several cards, and
// date fields that hold no valid dd/mm/yyyy date. Each finding names what is wrong in Italian.

#include "core/board/boardcards.h"

#include <QList>
#include <QString>

struct DataIssue {
    int card = 0; // index in the list of cards read
    QString problem;
};

// The findings, card by card in file order.
QList<DataIssue> CheckShooterData(const ShooterTable& cards);
QList<DataIssue> CheckShooterData(const QList<ShooterFacts>& cards);
