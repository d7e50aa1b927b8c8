#include "programfiledialog.h"

#include "filtertypenames.h"
#include "replaceconfirmation.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

#include <algorithm>
#include <optional>

namespace rova::ui {

namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1; ///< サイズ
constexpr int kTypeColumn = 2; ///< タイプ
constexpr int kTimeColumn = 3; ///< 更新日
/// Room of a column beside its text.
constexpr int kColumnMargin = 16;

QLocale japaneseLocale()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

/// The file list as the dialog shows it, with the sizes and modification times written the
/// Japanese way: the file system model writes them in the system's language.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == kTimeColumn)
            return japaneseLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (index.column() == kSizeColumn && !files->isDir(file))
            return japaneseLocale().formattedDataSize(files->size(file));
        return QIdentityProxyModel::data(index, role);
    }
};

/// The extension of a filter entry's first pattern ("ｴｸｾﾙﾌｧｲﾙ (*.xlsx)" gives "xlsx"); none
/// for an entry that takes every file.
QString entrySuffix(const QString& entry)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QString first
        = patterns.match(entry).captured(1).split(u' ', Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = first.mid(2);
    return suffix.contains(u'*') || suffix.contains(u'?') ? QString() : suffix;
}

/// Keeps the name in a save dialog's name box when a file type is picked. Qt gives the name the
/// picked entry's extension each time one is picked, the entry already shown too, before it
/// tells filterSelected; every way to pick one starts with a key, a click or the wheel on the
/// type list, when the name shown is the user's.
class TypedNameKeeper : public QObject {
public:
    TypedNameKeeper(QFileDialog& dialog, QComboBox& types, QLineEdit& name)
        : QObject(&dialog)
        , name_(name)
    {
        types.installEventFilter(this);
        connect(&dialog, &QFileDialog::filterSelected, this, &TypedNameKeeper::putBack);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::Wheel)
            typed_ = name_.text();
        return QObject::eventFilter(watched, event);
    }

private:
    void putBack()
    {
        if (typed_ && name_.text() != *typed_)
            name_.setText(*typed_);
        typed_.reset();
    }

    QLineEdit& name_;
    std::optional<QString> typed_;
};

} // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent, const QString& caption, const QString& start,
    FilterTypeNames& typeNames, const DialogNameFilter& filter)
    : QFileDialog(parent, caption, start, filter.qtFilter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails, filter.namesOnly);
    setIconProvider(&typeNames);
    setProxyModel(new JapaneseFileColumns(this));
    fitColumns(typeNames);
}

void ProgramFileDialog::prepareSaving(const QString& suffix, SavedExtension rule)
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The question is asked by accept(), about the name with its extension.
    setOption(QFileDialog::DontConfirmOverwrite);
    suffix_ = suffix;
    rule_ = rule;
    if (rule == SavedExtension::Fixed) {
        setDefaultSuffix(suffix);
        keepNameWhenTypeChanges();
    }
}

QString ProgramFileDialog::chosenFile()
{
    followChosenFilter();
    return selectedFiles().value(0);
}

void ProgramFileDialog::accept()
{
    if (acceptMode() == QFileDialog::AcceptSave) {
        const QFileInfo target(chosenFile());
        if (target.isFile() && !confirmReplacing(target.filePath()))
            return;
    }
    QFileDialog::accept();
}

void ProgramFileDialog::followChosenFilter()
{
    if (acceptMode() != QFileDialog::AcceptSave || rule_ != SavedExtension::OfChosenType)
        return;
    const QString suffix = entrySuffix(selectedNameFilter());
    setDefaultSuffix(suffix.isEmpty() ? suffix_ : suffix);
}

void ProgramFileDialog::keepNameWhenTypeChanges()
{
    auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (types && name)
        new TypedNameKeeper(*this, *types, *name);
}

void ProgramFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    showAllColumns();
}

void ProgramFileDialog::fitColumns(const FilterTypeNames& typeNames)
{
    auto* view = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics metrics(view->font());
    QHeaderView& header = *view->header();
    const auto fit = [&](int column, const QStringList& texts) {
        int width = header.sectionSize(column);
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text) + kColumnMargin);
        header.resizeSection(column, width);
    };
    const QLocale japanese = japaneseLocale();
    fit(kSizeColumn, {japanese.formattedDataSize(1023), japanese.formattedDataSize(1023LL << 30)});
    fit(kTypeColumn, typeNames.names() << typeNames.type(QFileInfo(QDir::homePath())));
    fit(kTimeColumn,
        {japanese.toString(QDateTime(QDate(2000, 12, 28), QTime(20, 48)), QLocale::ShortFormat)});
}

void ProgramFileDialog::showAllColumns()
{
    const auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    const auto* list = findChild<QListView*>(QStringLiteral("listView"));
    if (!details || !list)
        return;
    // The list of names stands where the details would.
    const QAbstractItemView* shown
        = details->isVisible() ? static_cast<const QAbstractItemView*>(details) : list;
    const int missing = details->header()->length() - shown->viewport()->width();
    if (missing > 0)
        resize(std::min(width() + missing, screen()->availableGeometry().width()), height());
}

} // namespace rova::ui
