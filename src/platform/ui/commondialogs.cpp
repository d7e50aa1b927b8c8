#include "commondialogs.h"

#include "filtertypenames.h"
#include "modalrunner.h"
#include "namefilter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>

namespace rova::ui {

namespace {

/// The file list as the dialog shows it, with the modification times written as Japanese
/// dates: the file system model writes them in the system's language.
class JapaneseFileTimes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kTimeColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return QLocale(QLocale::Japanese, QLocale::Japan)
            .toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }

private:
    static constexpr int kTimeColumn = 3; ///< 更新日 (Date Modified) of QFileSystemModel
};

/// Qt's own file dialog, whose every text is Japanese, with the file times as Japanese dates.
/// It takes the program's filters in either form (dialogNameFilter) and names the files it
/// lists by them through `typeNames`, which outlives the dialog that asks it.
class ProgramFileDialog : public QFileDialog {
public:
    ProgramFileDialog(QWidget* parent, const QString& caption, const QString& start,
        const DialogNameFilter& filter = {}, FilterTypeNames* typeNames = nullptr)
        : QFileDialog(parent, caption, start, filter.qtFilter)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails, filter.namesOnly);
        setProxyModel(new JapaneseFileTimes(this));
        if (typeNames)
            setIconProvider(typeNames);
    }
};

QString runFileDialog(QFileDialog& dialog, const char* name)
{
    dialog.setObjectName(QString::fromLatin1(name));
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void prepareSaveDialog(QFileDialog& dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
}

} // namespace

QString CommonDialogs::openFileName(
    QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, filters, &typeNames);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, "OpenDialog");
}

QString CommonDialogs::saveFileName(
    QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, filters, &typeNames);
    prepareSaveDialog(dialog);
    return runFileDialog(dialog, "SaveDialog");
}

QString CommonDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& start,
    const QString& filter, int filterIndex, const QString& defaultSuffix)
{
    const DialogNameFilter filters = dialogNameFilter(filter);
    FilterTypeNames typeNames(filters.qtFilter);
    ProgramFileDialog dialog(parent, caption, start, filters, &typeNames);
    prepareSaveDialog(dialog);
    // Qt's own dialog appends the suffix before it asks about replacing a file.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectNameFilter(filters.qtFilter.split(QStringLiteral(";;")).value(filterIndex));
    return runFileDialog(dialog, "SaveDialog");
}

QString CommonDialogs::folder(QWidget* parent, const QString& caption, const QString& start)
{
    ProgramFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog, "FolderDialog");
}

QColor CommonDialogs::color(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return {};
    return dialog.currentColor();
}

QString CommonDialogs::inputBox(
    const QString& caption, const QString& prompt, const QString& defaultText)
{
    QString value = defaultText;
    return inputQuery(caption, prompt, value) ? value : defaultText;
}

bool CommonDialogs::inputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    if (ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

} // namespace rova::ui
