#pragma once
// The 26 edit boxes of the shooter editor in their Enter order, which is also the order of the
// card's fields, with what the screen shows of each and the rules each follows.

#include "archive/records.h"

#include <array>
#include <functional>

class QLineEdit;
class QString;

namespace FieldKit {
class StatusLine;
}
struct TiratoriView;

struct ShooterFieldInfo {
    TSchedaTiratore::Field field;
    const char* objectName;
    const char* label;   // UTF-8
    int row;             // 1 to 10, top to bottom
    int stretch;         // share of the row's width
    bool marked;         // the six fields a card needs most: beige at rest, brown label
    const char* dateTag; // the date picker's tag, for the five date fields
};

constexpr int ShooterEditCount = TSchedaTiratore::Note + 1;
const std::array<ShooterFieldInfo, ShooterEditCount>& ShooterFields();

// Colours, the Enter order, the date fields, the self-rewriting texts and the fee. openPicker
// receives the field and its tag when a key asks for the date picker.
void ApplyShooterFieldRules(const TiratoriView& view,
                            const std::function<void(QLineEdit* field, const QString& tag)>& openPicker);
// The buttons' hints and the backgrounds that empty the status line.
void AddShooterHints(FieldKit::StatusLine& statusLine, const TiratoriView& view);
