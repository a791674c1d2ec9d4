#pragma once
// What a list screen hands a recalled card to. The opener passes these in: the list screens never
// know the editors, they only call back with the card and its number.

#include "archive/records.h"

#include <functional>

// Shows the card in the shooter editor (its ShowCard), with the card's number.
using ShooterRecall = std::function<void(int number, const TSchedaTiratore& card)>;
// Shows the card in the weapon editor (its ShowCard), with the card's number.
using WeaponRecall = std::function<void(int number, const TSchedaArma& card)>;
// Makes the shooter the owner of the weapon on screen: the weapon editor takes the name, the fiscal
// code and the mobile number from the card.
using OwnerRecall = std::function<void(const TSchedaTiratore& card)>;
