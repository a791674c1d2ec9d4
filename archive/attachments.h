#pragma once
// The attached documents of a card: up to three rows of a bare file name and a description. The
// files themselves are copies in one flat folder, "Documenti_Allegati", shared by every card of
// both archives; a card keeps only the names.

#include <QSet>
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

// True for a name Windows keeps for a device ("CON", "nul.txt", "Com1.tar.gz", ...), whatever its
// extension or case.
bool IsWindowsDeviceName(const QString& name);

// The path of the attached file of that name, or an empty text when the name is not bare.
QString AttachmentFilePath(const QString& name);

// Copies source over target through a temporary file in the target's folder, so a failed copy
// leaves any earlier target whole. False on any failure.
bool CopyFileReplacing(const QString& source, const QString& target);

// The name under which a chosen file is copied and stored, so that the card's name field holds it
// exactly: characters the card cannot store (outside Windows-1252, control characters) and those no
// file name should hold (< > : " / \\ | ? *) become "_", blanks at either end go, dots at the end and
// a name Windows keeps for a device get a "_", and a name longer than the field (or than the file
// system allows) is shortened before its extension.
QString StoredAttachmentName(const QString& fileName);

// name itself when no file of that name lies in the attachments folder and `taken` does not hold
// it, else the first free "base_2.ext", "base_3.ext", ..., still within the field's length.
QString FreeAttachmentName(const QString& name, const QSet<QString>& taken);

// The attachment names of every card of both archives, except the card `number` of the archive
// `tag` names ("tiratori" or "armi"; 0 for a card not yet stored). False when an archive cannot
// be read: then no name can be said to be free.
bool AttachmentNamesOfOtherCards(const QString& tag, int number, QSet<QString>* names);

// True when both files can be read and hold the same bytes.
bool SameFileContent(const QString& a, const QString& b);
