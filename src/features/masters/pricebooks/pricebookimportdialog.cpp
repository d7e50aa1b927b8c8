/*
 * Lays out and drives the form shared by the price-book imports. The derived dialog makes its key
 * boxes, its first choice and its count labels, then calls build, which lays out the table,
 * options and result boxes and loads the saved settings into them. Grid row 0 holds the titles and
 * rows 1 onward hold the conversion table, and an empty table is shown as one empty data row. "更新"
 * saves the settings, warns about unusable table rows, runs runImport with a progress callback and
 * then shows the counts, or the message of a PriceBookImportError.
 */
#include "features/masters/pricebooks/pricebookimportdialog.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "features/masters/pricebooks/conversiontable.h"
#include "features/masters/pricebooks/pricebooksettingsfile.h"
#include "platform/os/shell.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/stringgrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kShownColumns = 4;
// Only the first four grid columns are visible; any further cells of a row are kept in the grid at
// width 0, so they are saved and restored without being shown.
constexpr int kColumnWidths[kShownColumns] = {26, 150, 20, 64};
constexpr int kJoinTextLength = 10;
// The bar counts in thousandths of the work, whatever the file size.
constexpr int kProgressSteps = 1000;

} // namespace

PriceBookImportDialog::PriceBookImportDialog(
    PriceBookDialogSetup setup, PriceBookDialogKind kind, QWidget* owner)
    : QDialog(owner)
    , setup_(std::move(setup))
    , kind_(std::move(kind))
{
}

void PriceBookImportDialog::build()
{
    // This is taken in build rather than in the constructor, because a virtual call made while the
    // base is being constructed would not reach the derived dialog.
    first_ = firstChoice();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tableBox());
    layout->addLayout(optionsBox());
    layout->addLayout(resultBox());
    // The settings are applied last, because they set the choice groups, the join box and the grid
    // made above.
    applySettings(LoadPriceBookSettings(setup_.itemsFolder, kind_.settingsFile, kind_.cells));
}

QLayout* PriceBookImportDialog::tableBox()
{
    const controls::FormBuilder form(this, kind_.formName, kind_.caption);
    // The grid has kind_.cells columns and two rows: the title row and one empty data row.
    grid_ = form.make<ui::StringGrid>("StrGrd1", kind_.cells, 2);
    grid_->setFixedRows(1);
    grid_->setRowTexts(0, {u"No."_s, kind_.codeTitle, {}, u"分類コード"_s});
    for (int column = 0; column < kind_.cells; ++column)
        grid_->setColWidth(column, column < kShownColumns ? kColumnWidths[column] : 0);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a data row copies its codes back into the key boxes through showRow.
    connect(grid_, &QTableWidget::cellClicked, this,
        ui::guard([this](int row, int) { rowClicked(row); }));
    auto* box = new QGroupBox(kind_.tableTitle, this);
    box->setLayout(form.column({form.row({form.label("PaKey", kind_.keyTitle),
                                    form.label("PaHme", u"分類コード"_s)}),
        keyBoxes(),
        form.row({form.button("BtAdd", u"追加"_s, [this] { addRow(); }),
            form.button("BtMod", u"修正"_s, [this] { modifyRow(); }),
            form.button("BtDel", u"削除"_s, [this] { deleteRow(); })}),
        grid_}));
    auto* master = new QGroupBox(u"更新対象の品名マスタ"_s, this);
    master->setLayout(form.column({form.label("LbMasterName", setup_.masterName),
        form.label("LbMasterPath", setup_.itemsFolder)}));
    return form.row({box, form.column({first_, master, controls::stretch})});
}

QLayout* PriceBookImportDialog::optionsBox()
{
    const controls::FormBuilder form(this);
    join_ = new controls::ChoiceGroup(u"RgJoin"_s, u"品目名と規格を結合して品名へ"_s,
        {u"ｱﾝﾀﾞｰﾊﾞｰで結合"_s, u"結合文字"_s}, {u"0"_s, u"1"_s}, this);
    joinText_ = form.make<QLineEdit>("eJoin");
    joinText_->setMaxLength(kJoinTextLength);
    connect(join_, &controls::ChoiceGroup::changed, this,
        [this] { joinText_->setEnabled(join_->itemIndex() == 1); });
    updateNames_ = new controls::ChoiceGroup(
        u"RgUpd"_s, u"品名の更新"_s, {u"する"_s, u"しない"_s}, {u"0"_s, u"1"_s}, this);
    file_ = form.label("LbFile", u"未選択"_s);
    auto* input = new QGroupBox(u"入力ファイル"_s, this);
    input->setLayout(form.row(
        {file_, controls::stretch, form.button("BtFile", u"ﾌｧｲﾙを選択..."_s, [this] { chooseFile(); })}));
    return form.row({form.column({join_, joinText_}), updateNames_, input});
}

QLayout* PriceBookImportDialog::resultBox()
{
    const controls::FormBuilder form(this, controls::FormBuilder::EnterKey::DefaultButton);
    progress_ = form.make<QProgressBar>("ProgressBar1");
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(0);
    auto* results = new QGroupBox(u"処理結果"_s, this);
    auto* counts = new QVBoxLayout;
    // Only labels added through addCountLabel before build appear here, so a derived dialog must
    // add its count labels first.
    for (QLabel* label : std::as_const(counts_))
        counts->addWidget(label);
    QHBoxLayout* buttons = form.row({form.button("BtShow", u"未処理表示"_s, [this] {
        // Opens the rejected-lines file that the import wrote in the work folder.
        os::Shell::openDocument(QDir(setup_.workFolder).filePath(kind_.rejectedFile));
    })});
    for (QWidget* extra : resultButtons())
        buttons->addWidget(extra);
    counts->addLayout(buttons);
    results->setLayout(counts);
    update_ = form.defaultButton("BtUpdate", u"更新"_s);
    form.onClicked(update_, [this] { startImport(); });
    return form.column({progress_,
        form.row({results, form.column({controls::stretch, update_, form.cancelButton("BtCancel")})})});
}

void PriceBookImportDialog::addCountLabel(const char* name, const QString& title)
{
    const controls::FormBuilder form(this);
    // The full-width space separates the title from the value that setCount appends later.
    counts_ << form.label(name, title + u"　"_s);
    countTitles_ << title;
}

void PriceBookImportDialog::setCount(int index, int value)
{
    // A negative value shows the title alone; startImport uses -1 to blank every count before a
    // run.
    counts_[index]->setText(countTitles_[index] + u"　"_s + (value < 0 ? QString() : QString::number(value)));
}

void PriceBookImportDialog::showCounts(const PriceBookCounts& counts)
{
    // The labels take these values by index in this order. A dialog with three labels shows read,
    // updated and added only.
    const int values[] = {counts.read, counts.updated, counts.added, counts.rejected, counts.overlong};
    for (int i = 0; i < counts_.size(); ++i)
        setCount(i, values[i]);
}

QString PriceBookImportDialog::joinText() const
{
    // Choice 0 always joins with an underscore, whatever text the box holds.
    return join_->itemIndex() == 1 ? joinText_->text() : u"_"_s;
}

formats::PriceBookSettings PriceBookImportDialog::settings() const
{
    return {first_->itemIndex(), updateNames_->itemIndex(), join_->itemIndex(),
        joinText_->text(), tableRows()};
}

void PriceBookImportDialog::applySettings(const formats::PriceBookSettings& settings)
{
    first_->setItemIndex(settings.firstChoice);
    updateNames_->setItemIndex(settings.updateNames);
    join_->setItemIndex(settings.joinChoice);
    joinText_->setText(settings.joinText);
    // The join box can be edited only while the second join choice is selected, as the changed
    // handler also keeps it.
    joinText_->setEnabled(settings.joinChoice == 1);
    setTableRows(settings.rows);
}

QStringList PriceBookImportDialog::emptyRow() const
{
    QStringList row;
    // Gives kind_.cells empty strings, one for each grid column.
    row.resize(kind_.cells);
    return row;
}

QList<QStringList> PriceBookImportDialog::tableRows() const
{
    QList<QStringList> rows;
    // Row 0 holds the titles, so the table starts at row 1.
    for (int row = 1; row < grid_->rowCount(); ++row)
        rows << grid_->rowTexts(row);
    return rows;
}

void PriceBookImportDialog::setTableRows(const QList<QStringList>& rows)
{
    // The grid holds the title row plus the rows, and never fewer than two rows: three rows give
    // four grid rows, and an empty list gives two.
    grid_->setRowCount(int(std::max<qsizetype>(rows.size(), 1)) + 1);
    // Row 1 is emptied first because an empty list writes nothing in the loop, and the row would
    // otherwise keep old texts.
    grid_->setRowTexts(1, emptyRow());
    for (int i = 0; i < rows.size(); ++i)
        grid_->setRowTexts(i + 1, rows[i]);
}

void PriceBookImportDialog::renumber()
{
    // Numbers column 0 from 1 in row order after every add or delete.
    for (int row = 1; row < grid_->rowCount(); ++row)
        grid_->setCells(0, row, QString::number(row));
}

void PriceBookImportDialog::addRow()
{
    QStringList row = emptyRow();
    if (!fillRow(row))
        return;
    QList<QStringList> rows = tableRows();
    // A lone row with an empty key cell is the placeholder for an empty table, so it is replaced
    // by the new row rather than kept before it.
    if (rows.size() == 1 && rows[0].value(1).isEmpty())
        rows.clear();
    rows << row;
    setTableRows(rows);
    renumber();
    clearBoxes();
}

void PriceBookImportDialog::modifyRow()
{
    const int selected = grid_->row();
    // A value below 1 means the title row or no selection.
    if (selected < 1)
        return;
    QStringList row = grid_->rowTexts(selected);
    if (!fillRow(row))
        return;
    grid_->setRowTexts(selected, row);
}

void PriceBookImportDialog::deleteRow()
{
    const int selected = grid_->row();
    // The empty placeholder row cannot be deleted, which keeps at least one data row in the grid.
    if (selected < 1 || grid_->cells(1, selected).isEmpty())
        return;
    QList<QStringList> rows = tableRows();
    rows.removeAt(selected - 1);
    setTableRows(rows);
    renumber();
    clearBoxes();
}

void PriceBookImportDialog::rowClicked(int row)
{
    // Only data rows with a key are copied into the boxes, but the grid always takes the focus.
    if (row >= 1 && !grid_->cells(1, row).isEmpty())
        showRow(grid_->rowTexts(row));
    grid_->setFocus();
}

void PriceBookImportDialog::chooseFile()
{
    const QString file = ui::CommonDialogs::openFileName(this, {}, QDir::currentPath(), kind_.fileFilter);
    // A cancelled file dialog returns an empty name and leaves the previous choice.
    if (!file.isEmpty())
        fileChosen(file);
}

void PriceBookImportDialog::fileChosen(const QString& file)
{
    inputFile_ = file;
    file_->setText(file);
}

void PriceBookImportDialog::startImport()
{
    if (inputFile_.isEmpty()) {
        ui::Messages::error(u"\r\n入力ファイルを選択してください"_s);
        return;
    }
    // Blanks every count, and processEvents lets the blank labels paint before the import starts.
    for (int i = 0; i < counts_.size(); ++i)
        setCount(i, -1);
    QCoreApplication::processEvents();
    PriceBookCounts counts;
    try {
        // The settings are saved before anything is read, so the choices persist even when the
        // import then fails; a save that fails throws and stops the import.
        SavePriceBookSettings(setup_.itemsFolder, kind_.settingsFile, settings());
        reportFaultyTableRows();
        // The busy cursor lasts only while runImport runs and is released on scope exit, an
        // exception included.
        const ui::BusyCursor busy;
        counts = runImport([this](qint64 done, qint64 total) { showProgress(done, total); });
    } catch (const PriceBookImportError& error) {
        // Other exceptions are not caught here, and the counts are left blank in that case.
        progress_->setValue(0); // a refused import shows no progress made
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    showCounts(counts);
    ui::Beep::sound(ui::BeepTone::Information);
}

// Rows of the conversion table that cannot be used are named before the import; it stops only
// when a line of the file comes to one of them.
void PriceBookImportDialog::reportFaultyTableRows() const
{
    const QStringList faults = ConversionTableFaults(
        tableRows(), kind_.numericKeys, QString::fromLatin1(kind_.settingsFile));
    if (faults.isEmpty())
        return;
    ui::Messages::warning(u"\r\n変換テーブルに使えない行があります。その行に当たるデータがなければ、"
                          u"入力を続けます。\r\n"_s
        + faults.join(u"\r\n"_s));
}

void PriceBookImportDialog::showProgress(qint64 done, qint64 total)
{
    // For example, 512 of 2048 bytes shows 250. A total of 0, as for an empty file, shows the bar
    // full. User input is excluded so the dialog repaints but cannot be used during the run.
    progress_->setValue(total > 0 ? int(done * kProgressSteps / total) : kProgressSteps);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace rova::masters
