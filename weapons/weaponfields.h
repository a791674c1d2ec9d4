#pragma once
// The weapon editor's field rules: colours, the Enter order, the fiscal code and price filters,
// the upper-case fiscal code, the money text of the price, and the status-line hints.

namespace FieldKit {
class StatusLine;
}
struct WeaponView;

void ApplyWeaponFieldRules(const WeaponView& view);
void AddWeaponHints(FieldKit::StatusLine& statusLine, const WeaponView& view);
