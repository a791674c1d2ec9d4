#pragma once
// File-open and file-save dialogs. Tests preset the next chosen file name (or a cancel) and read
// back what the program asked for.

#include <QList>
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString filters;       // Qt filter string, ";;" between types
    QString proposedName;  // save only
    QString defaultSuffix; // save only, without the dot ("jpg")
    bool confirmOverwrite = true;
};

class FileDialog {
public:
    // Returns the chosen file's path, or an empty text when the user cancels.
    static QString getOpenFileName(QWidget* parent, const QString& title, const QString& filters,
                                   const QString& folder = QString());
    static QString getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                   const QString& proposedName, const QString& defaultSuffix,
                                   bool confirmOverwrite = true);

    // The open dialog as getOpenFileName shows it, not yet shown: Qt's widget dialog with every
    // column header wide enough for its Italian text. Tests show it without running it.
    static std::unique_ptr<QFileDialog> makeOpenDialog(QWidget* parent, const QString& title,
                                                       const QString& filters,
                                                       const QString& folder = QString());

    // Tests only: with a preset, no dialog is shown; an empty text means "cancelled".
    static void setNextFileName(const QString& path);
    static QList<FileDialogRequest> requests();
    static void clearRequests();
};
