/*
 * Runs a modal folder dialog and returns the chosen folder in standardized form, or nothing if it
 * was cancelled or went away with its parent.
 */
#include "widgets/folder_panel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace velmora {

std::optional<Path> runFolderPanel(QWidget* parent, const FolderPanel& panel) {
    const bool canStart = panel.start && QFileInfo(pathText(*panel.start)).isDir();
    // On the heap, for its parent may be deleted while it runs.
    const QPointer dialog =
        new QFileDialog(parent ? parent->window() : nullptr, panel.message.isEmpty() ? panel.prompt : panel.message,
                        pathText(canStart ? *panel.start : homeFolder()));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, panel.prompt);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The pointer is null if the dialog was deleted during `exec`; that counts as a cancel, and
    // the `delete` below then does nothing.
    const QStringList chosen = accepted && dialog ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return chosen.isEmpty() ? std::nullopt : std::optional(standardized(toPath(chosen.first())));
}

} // namespace velmora
