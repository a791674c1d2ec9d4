#pragma once
// The attached documents of a card: up to three rows of a bare file name and a description. The
// files themselves are copies in one flat folder, "Documenti_Allegati", shared by every card of
// both archives; a card keeps only the names.

#include <QString>
#include <array>
#include <functional>

struct AttachmentRows {
    std::array<QString, 3> file;
    std::array<QString, 3> desc;
    bool operator==(const AttachmentRows&) const = default;
};

// Receives the rows the user applied, each text trimmed.
using AttachmentApply = std::function<void(const AttachmentRows&)>;

// The attachments folder inside the program folder.
QString AttachmentFolder();

// True for a name that stays inside the attachments folder when joined to it: not empty, not "."
// or "..", no "/" or "\", no drive ("C:"). Card files may come from elsewhere, so their names are
// checked before they become paths.
bool IsBareFileName(const QString& name);

// The path of the attached file of that name, or an empty text when the name is not bare.
QString AttachmentFilePath(const QString& name);

// Copies source over target through a temporary file in the target's folder, so a failed copy
// leaves any earlier target whole. False on any failure.
bool CopyFileReplacing(const QString& source, const QString& target);
