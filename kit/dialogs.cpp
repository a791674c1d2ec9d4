#include "kit/dialogs.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <optional>

namespace {
std::optional<QString>& presetName() {
    static std::optional<QString> name;
    return name;
}
QList<FileDialogRequest>& requestLog() {
    static QList<FileDialogRequest> log;
    return log;
}

// Qt sizes the detail columns for English headers ("Size", "Type"): "Dimensioni" would be cut.
void fitColumnHeaders(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int section = 0; section < header->count(); ++section) {
            const int needed =
                header->sectionSizeHint(section) + header->fontMetrics().averageCharWidth() * 2;
            if (header->sectionSize(section) < needed)
                header->resizeSection(section, needed);
        }
    }
}

// The style and the system's font reach the header when the dialog is shown (on Windows they make
// it wider than at its making): the columns are fitted again then.
class HeaderFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            fitColumnHeaders(*static_cast<QFileDialog*>(watched));
        return false;
    }
};

void fitColumnHeadersWhenShown(QFileDialog& dialog) {
    fitColumnHeaders(dialog);
    dialog.installEventFilter(new HeaderFitter(&dialog));
}

// Qt gives the names a fixed width and elides them in the middle: the backups, named alike but for
// their dates, would lose just the date. The names column grows to its longest name once the folder
// is read.
void fitNames(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
        for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
            const int width = view->columnWidth(0);
            view->resizeColumnToContents(0);
            view->setColumnWidth(0, std::max(width, view->columnWidth(0)));
        }
    });
}

std::optional<QString> takePreset(const FileDialogRequest& request) {
    if (!presetName())
        return std::nullopt;
    requestLog().append(request);
    QString name = *presetName();
    presetName().reset();
    if (request.save && !name.isEmpty() && !request.defaultSuffix.isEmpty() &&
        QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + request.defaultSuffix;
    return name;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& title, const QString& filters,
                                    const QString& folder) {
    FileDialogRequest request;
    request.title = title;
    request.filters = filters;
    if (auto preset = takePreset(request))
        return *preset;
    const std::unique_ptr<QFileDialog> dialog = makeOpenDialog(parent, title, filters, folder);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

std::unique_ptr<QFileDialog> FileDialog::makeOpenDialog(QWidget* parent, const QString& title,
                                                        const QString& filters, const QString& folder) {
    auto dialog = std::make_unique<QFileDialog>(parent, title, folder, filters);
    // Qt's own dialog on every system, Italian whatever the system's language, with the columns
    // fitted here (Windows' own would take over in exec()).
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    fitColumnHeadersWhenShown(*dialog);
    fitNames(*dialog);
    return dialog;
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& title, const QString& filters,
                                    const QString& proposedName, const QString& defaultSuffix,
                                    bool confirmOverwrite) {
    FileDialogRequest request{true, title, filters, proposedName, defaultSuffix, confirmOverwrite};
    if (auto preset = takePreset(request))
        return *preset;
    QFileDialog dialog(parent, title, QString(), filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    fitColumnHeadersWhenShown(dialog);
    fitNames(dialog);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(proposedName);
    if (!confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void FileDialog::setNextFileName(const QString& path) {
    presetName() = path;
}

QList<FileDialogRequest> FileDialog::requests() {
    return requestLog();
}

void FileDialog::clearRequests() {
    requestLog().clear();
    presetName().reset();
}
