/*
 * Shows the open, save, folder, colour and input dialogs modally through ModalRunner. Each dialog
 * gets an objectName first, so tests can find and answer it. A cancelled dialog gives an empty
 * text, an invalid colour or false. File dialogs are built from the filter text, parsed once into
 * Qt's form and its type names. The save variants differ only in the extension rule handed to
 * prepareSaving.
 */
#include "commondialogs.h"

#include "bytelimit.h"
#include "filtertypenames.h"
#include "modalrunner.h"
#include "namefilter.h"
#include "programfiledialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace rova::ui {

namespace {

QString runFileDialog(ProgramFileDialog& dialog, const char* name)
{
    // The name must be set before running, so that ModalRunner finds the dialog by it.
    dialog.setObjectName(QString::fromLatin1(name));
    // Any result but Accepted counts as cancelled.
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return {};
    return dialog.chosenFile();
}

/// A save dialog on filter entry `filterIndex` of `filter` that gives a name typed without
/// extension the one `rule` says.
QString runSaveDialog(QWidget* parent, const QString& caption, const QString& start,
    const QString& filter, int filterIndex, const QString& suffix,
    ProgramFileDialog::SavedExtension rule)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    // Declared before the dialog, so it is destroyed after it.
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, typeNames, filters);
    dialog.prepareSaving(suffix, rule);
    // An index beyond the entries gives an empty name to select.
    dialog.selectNameFilter(filters.qtFilter.split(QStringLiteral(";;")).value(filterIndex));
    return runFileDialog(dialog, "SaveDialog");
}

} // namespace

QString CommonDialogs::openFileName(QWidget* parent, const QString& caption, const QString& start,
    const QString& filter, const QString& defaultSuffix)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, typeNames, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return runFileDialog(dialog, "OpenDialog");
}

QString CommonDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, typeNames, filters);
    // No suffix or rule is given here, only the dialog's defaults.
    dialog.prepareSaving();
    return runFileDialog(dialog, "SaveDialog");
}

QString CommonDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& start,
    const QString& filter, int filterIndex, const QString& defaultSuffix)
{
    // The extension follows the filter entry chosen in the dialog.
    return runSaveDialog(parent, caption, start, filter, filterIndex, defaultSuffix,
        ProgramFileDialog::SavedExtension::OfChosenType);
}

QString CommonDialogs::saveFileNameOfKind(QWidget* parent, const QString& caption,
    const QString& start, const QString& filter, int filterIndex, const QString& suffix)
{
    // The extension stays `suffix` whatever entry is chosen.
    return runSaveDialog(parent, caption, start, filter, filterIndex, suffix,
        ProgramFileDialog::SavedExtension::Fixed);
}

QString CommonDialogs::folder(QWidget* parent, const QString& caption, const QString& start)
{
    // Folders need no filter, so the type names are built from an empty text.
    FilterTypeNames typeNames{QString()}; // outlives the dialog that asks it
    ProgramFileDialog dialog(parent, caption, start, typeNames);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog, "FolderDialog");
}

QColor CommonDialogs::color(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // A default QColor is invalid, which marks the cancel.
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return {};
    return dialog.currentColor();
}

QString CommonDialogs::inputBox(
    const QString& caption, const QString& prompt, const QString& defaultText)
{
    QString value = defaultText;
    // The copy is only kept on OK, so a cancel gives back the default untouched.
    return inputQuery(caption, prompt, value) ? value : defaultText;
}

bool CommonDialogs::inputQuery(
    const QString& caption, const QString& prompt, QString& value, int maxBytes)
{
    // Parented to the active window, which may be none.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // The byte limit is only installed when a positive limit is given and the dialog's text box is
    // found.
    if (auto* box = dialog.findChild<QLineEdit*>(); box && maxBytes > 0)
        ByteLimit::install(*box, maxBytes);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    // `value` only changes on OK.
    value = dialog.textValue();
    return true;
}

} // namespace rova::ui
