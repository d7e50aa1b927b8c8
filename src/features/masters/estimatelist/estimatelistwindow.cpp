/*
 * Builds the estimate list dialog: a button row and a folder bar around an EstimateListGrid whose
 * rows come from ScanEstimateFolder. On construction it restores the folder history and the saved
 * state, and done writes the state back on every close. Listing runs from folder_ through
 * RefreshEstimateList into model_, and then sorts by the sort box's entry; relistFromStart also
 * drops the title search and updates the status text. The filter, the title search and the sort
 * state are members that all commands share. openChosen accepts only when the current row has a
 * file name; the caller then reads chosenFiles.
 */
#include "features/masters/estimatelist/estimatelistwindow.h"

#include "controls/formbuilder.h"
#include "features/masters/estimatelist/estimatelistgrid.h"
#include "features/masters/estimatelist/estimateliststate.h"
#include "platform/os/shell.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// At most this many older folders are kept behind the newest one, so the history holds up to 11
// entries.
constexpr int kFolderHistoryKept = 10;

/// The folder without a trailing delimiter (a root stays as it is).
QString withoutTrailingDelimiter(const QString& folder)
{
    QString result = folder;
    // Example: "/data/est//" becomes "/data/est". A lone "/" stays, because the loop stops at one
    // character.
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

} // namespace

EstimateListWindow::EstimateListWindow(EstimateListSetup setup, QWidget* owner)
    : QDialog(owner)
    , setup_(std::move(setup))
    , folder_(setup_.folder)
{
    const controls::FormBuilder form(this, "FrmHyo3",
        setup_.backups ? u"ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ一覧"_s : u"見積書一覧"_s);
    // model_ is declared before the widget members, so it already exists when the grid is built
    // over it.
    grid_ = new EstimateListGrid(model_, this);
    status_ = form.label("StatusBar1", {});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeButtons());
    layout->addLayout(makeFolderBar());
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    connect(grid_, &EstimateListGrid::headerClicked, this, [this](int column) { sortColumn(column); });
    connect(grid_, &EstimateListGrid::openRequested, this, [this] { openChosen(); });
    connect(grid_, &EstimateListGrid::deleteRequested, this, [this] { deleteCurrent(); });
    resize(900, 520);
    // The history and the state are restored only after both bars exist, because they set
    // folderBox_, sortBox_, the column widths and subFolders_. Nothing is listed yet;
    // RefreshEstimateList fills the grid.
    restoreFolderHistory();
    restoreState();
    showFilterText();
}

QLayout* EstimateListWindow::makeButtons()
{
    const controls::FormBuilder form(this);
    open_ = form.button("BtOpen", u"開く(&O)"_s, [this] { openChosen(); });
    QPushButton* folder = form.button("BtFolder", u"ﾌｫﾙﾀﾞ変更(&F)..."_s, [this] { changeFolder(); });
    QPushButton* remove = form.button("BtDelete", u"削除(&E)"_s, [this] { deleteCurrent(); });
    QPushButton* filter = form.button("BtFilter", u"表示設定(&V)..."_s, [this] { editFilter(); });
    filter->setEnabled(bool(setup_.editFilter));
    QPushButton* all = form.button("BtAll", u"全て表示(&A)"_s, [this] { showAll(); });
    sortBox_ = form.comboBox("cbSort", SortBoxEntries());
    connect(sortBox_, &QComboBox::activated, this,
        ui::guard([this](int entry) { sortEntryChosen(entry); }));
    // The button is enabled only when printTitleList is set, and updateButtons keeps that rule.
    print_ = form.button("BtPrint", u"印刷(&P)..."_s, [this] { setup_.printTitleList(*this); });
    print_->setEnabled(bool(setup_.printTitleList));
    QPushButton* close = form.button("BtClose", u"閉じる(&C)"_s, [this] { reject(); });
    return form.row({open_, folder, remove, filter, all, sortBox_, print_, controls::stretch, close});
}

QString EstimateListWindow::folderText() const
{
    return folderBox_->currentText();
}

QLayout* EstimateListWindow::makeFolderBar()
{
    const controls::FormBuilder form(this);
    folderBox_ = form.make<QComboBox>("eFldName");
    folderBox_->setEditable(true);
    // With NoInsert, typed folders enter the history only through rememberFolder, when a file is
    // opened.
    folderBox_->setInsertPolicy(QComboBox::NoInsert);
    folderBox_->setMinimumWidth(360);
    connect(folderBox_->lineEdit(), &QLineEdit::editingFinished, this, ui::guard([this] { folderTextLeft(); }));
    // Both leaving the text and picking an item lead to folderTextLeft, which ignores a text that
    // names the current folder.
    connect(folderBox_, &QComboBox::activated, this, ui::guard([this] { folderTextLeft(); }));
    subFolders_ = form.make<QCheckBox>("CbSub", u"ｻﾌﾞﾌｫﾙﾀﾞ内も表示"_s);
    subFolders_->setChecked(true);
    // Toggling sub-folders rescans and drops the title search.
    form.onClicked(subFolders_, [this] { relistFromStart(); });
    QPushButton* search = form.button("BtSearch", u"工事名検索(&K)"_s, [this] { searchTitles(); });
    return form.row({folderBox_, subFolders_, controls::stretch, search});
}

// ---- state ----

void EstimateListWindow::restoreFolderHistory()
{
    QStringList folders = ReadEstimateListFolders(setup_.workFolder);
    const QString estimates = withoutTrailingDelimiter(setup_.estimatesFolder);
    // The history is seeded with the estimates folder only when pathlog.dat does not exist, and it
    // is written at once.
    if (!HasEstimateListFolders(setup_.workFolder) && !estimates.isEmpty()) {
        folders = {estimates};
        WriteEstimateListFolders(setup_.workFolder, folders);
    }
    folderBox_->addItems(folders);
}

void EstimateListWindow::restoreState()
{
    const std::optional<EstimateListState> state = ReadEstimateListState(setup_.workFolder);
    if (!state)
        return;
    // Only a column the sort box has an entry for is restored. The list is later sorted by the
    // box's entry, so a saved sort on a date column leaves the box at its default entry.
    if (state->sortColumn != kUnsortedColumn && SortEntryOfColumn(state->sortColumn) >= 0)
        sortBox_->setCurrentIndex(SortEntryOfColumn(state->sortColumn));
    for (int column = 1; column <= int(state->widths.size()); ++column) {
        // A width of 0 or less, as in a zero-filled record, keeps the grid's default width.
        if (state->widths[std::size_t(column - 1)] > 0)
            grid_->setColumnWidth(column, state->widths[std::size_t(column - 1)]);
    }
    grid_->showDatesWhole();
    filter_ = state->filter;
    subFolders_->setChecked(state->subFolders);
}

void EstimateListWindow::saveState() const
{
    EstimateListState state;
    state.sortColumn = sort_.lastColumn;
    state.sortFlag = sort_.flag;
    for (int column = 1; column <= int(state.widths.size()); ++column)
        state.widths[std::size_t(column - 1)] = grid_->columnWidth(column);
    state.filter = filter_;
    state.subFolders = subFolders_->isChecked();
    WriteEstimateListState(setup_.workFolder, state);
}

void EstimateListWindow::done(int result)
{
    // The state is saved before the dialog closes, whether it closes by OK or by cancel.
    ui::guarded([this] { saveState(); });
    QDialog::done(result);
}

void EstimateListWindow::showFilterText()
{
    status_->setText(EstimateListFilterText(filter_, titleSearch_, setup_.names));
}

// ---- listing ----

void EstimateListWindow::RefreshEstimateList()
{
    const ui::BusyCursor busy;
    // The folder is normalised and written back to the box, so the box shows the folder that was
    // scanned.
    folder_ = withoutTrailingDelimiter(folder_);
    folderBox_->setEditText(folder_);
    // The marks belong to the old rows, so they are forgotten before the model is replaced.
    grid_->forgetMarks();
    model_.setRows(ScanEstimateFolder({folder_, subFolders_->isChecked(), setup_.backups, filter_}));
    if (!model_.rows().empty()) {
        // With lastColumn reset, the resort is always ascending, whatever the earlier clicks were.
        sort_.lastColumn = kUnsortedColumn;
        sortEntryChosen(sortBox_->currentIndex());
        // The cursor starts on the first row's file name cell.
        grid_->setCurrentIndex(model_.index(0, kFileNameColumn));
    }
    updateButtons();
}

// "開く(&O)" and "印刷(&P)..." work only on a list that has a file in its first row.
void EstimateListWindow::updateButtons()
{
    const bool listed
        = !model_.rows().empty() && !model_.rows().front().cell(kFileNameColumn).isEmpty();
    open_->setEnabled(listed);
    print_->setEnabled(listed && bool(setup_.printTitleList));
}

void EstimateListWindow::sortColumn(int column)
{
    SortListColumn(model_.rows(), column, sort_);
    model_.rowsChanged();
    // A date column gives -1, which clears the sort box's selection.
    sortBox_->setCurrentIndex(SortEntryOfColumn(column));
}

void EstimateListWindow::sortEntryChosen(int entry)
{
    // The box reports -1 when nothing is chosen, and then nothing is sorted.
    if (entry >= 0)
        sortColumn(SortColumnOfEntry(entry));
}

void EstimateListWindow::relistFromStart()
{
    titleSearch_.clear();
    RefreshEstimateList();
    showFilterText();
}

// ---- commands ----

QStringList EstimateListWindow::chosenFiles() const
{
    QStringList files;
    // In backups mode marks are ignored, so only the current row is handed on.
    if (!setup_.backups) {
        for (const EstimateListRow& row : model_.rows()) {
            if (row.marked)
                files << row.path();
        }
    }
    const int current = grid_->currentListRow();
    if (files.isEmpty() && current >= 0)
        files << model_.rows()[std::size_t(current)].path();
    return files;
}

void EstimateListWindow::openChosen()
{
    const int current = grid_->currentListRow();
    // The dialog beeps and stays open when there is no current row or the row has no file name.
    if (current < 0 || model_.rows()[std::size_t(current)].cell(kFileNameColumn).isEmpty()) {
        ui::Beep::sound();
        return;
    }
    rememberFolder();
    accept();
}

void EstimateListWindow::rememberFolder()
{
    const QString text = folderBox_->currentText();
    if (text.isEmpty())
        return;
    QStringList folders;
    for (int i = 0; i < folderBox_->count(); ++i) {
        // A text already in the box, compared without regard to case, leaves the log as it is.
        // Otherwise the text goes first and the old entries follow, cut to ten. Example: a new
        // folder with 12 entries in the box writes the new folder and the first 10.
        if (folderBox_->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return;
        folders << folderBox_->itemText(i);
    }
    WriteEstimateListFolders(setup_.workFolder, QStringList{text} + folders.mid(0, kFolderHistoryKept));
}

void EstimateListWindow::changeFolder()
{
    const QString chosen = ui::CommonDialogs::folder(this, u"ﾌｫﾙﾀﾞ変更"_s, folderBox_->currentText());
    // An empty choice leaves the folder and the list as they were.
    if (chosen.isEmpty())
        return;
    folder_ = chosen;
    // This keeps titleSearch_ and the status text, unlike relistFromStart.
    RefreshEstimateList();
}

void EstimateListWindow::folderTextLeft()
{
    const QString text = folderBox_->currentText();
    // Both texts are compared with one trailing delimiter, so "D:/est" and "D:/est/" count as the
    // same folder and cause no rescan.
    if (ListFolderWithDelimiter(text) == ListFolderWithDelimiter(folder_))
        return;
    folder_ = text;
    relistFromStart();
}

void EstimateListWindow::deleteCurrent()
{
    const int current = grid_->currentListRow();
    if (model_.rows().empty() || current < 0)
        return;
    ui::Beep::sound();
    if (!confirmDeleteOf(model_.rows()[std::size_t(current)]))
        return;
    // The file goes to the trash. On failure the first result's error is shown and the row stays
    // listed.
    const os::FileResults results = os::Shell::moveToTrash({model_.rows()[std::size_t(current)].path()});
    if (!os::allSucceeded(results)) {
        ui::Messages::error(results.front().error);
        return;
    }
    model_.removeListRow(current);
    updateButtons();
}

// The question names the file that goes; with rows marked for opening it says that only this
// one of them is deleted.
bool EstimateListWindow::confirmDeleteOf(const EstimateListRow& row) const
{
    QString text = u"ファイル '"_s + row.cell(kFileNameColumn) + u"' をごみ箱に移動しますか？"_s;
    const auto marked = std::count_if(model_.rows().cbegin(), model_.rows().cend(),
        [](const EstimateListRow& listed) { return listed.marked; });
    // With one marked row or none, the question has no note. Example: three marked rows add a note
    // that names 3.
    if (marked > 1)
        text += u"\r\n（印の付いた "_s + QString::number(marked)
            + u" 件のうち、このファイルだけを削除します）"_s;
    return ui::Messages::confirm(text, ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
}

void EstimateListWindow::searchTitles()
{
    QString text = titleSearch_;
    if (!ui::CommonDialogs::inputQuery(u"工事名検索"_s, u"工事名に含まれる文字を入力して下さい。"_s, text))
        return;
    titleSearch_ = text;
    filter_.active = true;
    std::vector<EstimateListRow> kept;
    // The search narrows the rows already listed and matches case-sensitively, with no rescan. A
    // second search therefore narrows the result of the first, and an empty text keeps every row.
    for (EstimateListRow& row : model_.rows()) {
        if (row.cell(kConstructionNameColumn).contains(text, Qt::CaseSensitive))
            kept.push_back(std::move(row));
    }
    model_.setRows(std::move(kept));
    grid_->forgetMarks();
    updateButtons();
    showFilterText();
}

void EstimateListWindow::showAll()
{
    // Every filter value goes back to its default and the title search is dropped before the
    // rescan.
    filter_ = {};
    relistFromStart();
}

void EstimateListWindow::editFilter()
{
    EstimateListFilter edited = filter_;
    if (!setup_.editFilter || !setup_.editFilter(edited, this))
        return;
    filter_ = edited;
    // A confirmed dialog marks the filter active even when no value was set.
    filter_.active = true;
    relistFromStart();
}

} // namespace rova::masters
