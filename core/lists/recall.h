#pragma once
// What a list screen hands a recalled card to. The opener passes these in: the list screens never
// know the editors, they only call back with the card and its number.

#include "archive/archives.h"

#include <functional>

// Shows the card in the shooter editor (its ShowCard), with the card's number.
using ShooterRecall = std::function<void(int number, const TSchedaTiratore& card)>;
// Shows the card in the weapon editor (its ShowCard), with the card's number.
using WeaponRecall = std::function<void(int number, const TSchedaArma& card)>;
// Makes the shooter the owner of the weapon on screen: the weapon editor takes the name, the fiscal
// code and the mobile number from the card.
using OwnerRecall = std::function<void(const TSchedaTiratore& card)>;

// Reads card `number` afresh and hands it over; nothing happens when it is gone or the archive is
// out of reach.
template <class Card> void RecallByNumber(int number, const std::function<void(int, const Card&)>& action) {
    if (!action)
        return;
    try {
        CardArchive<Card> archive;
        archive.Open();
        if (number >= 1 && number <= archive.Count()) {
            const Card card = archive.Read(number);
            archive.Close();
            action(number, card);
        }
    } catch (const ArchiveError&) {
    }
}
