/*
 * Lets the user choose the items master fields, their order and, for a fixed-length file, their
 * byte counts, then writes the items in a code range through ExportItemsText. The grid's rows are
 * the layout. rows() reads them, and setRows rewrites the whole grid from a list and renumbers it.
 * Adding, deleting and dragging rows all read the rows, change the list and rewrite the grid. The
 * constructor lays down the default rows, then applies the work folder's stored settings. output()
 * saves the current settings before exporting, so they persist even if the export then fails.
 */
#include "features/masters/imports/itemtextexportdialog.h"

#include "controls/choicegroup.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/imports/itemtextexport.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/text/converterror.h"
#include "platform/text/numberparse.h"
#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/stringgrid.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// FieldName carries each row's field name and is hidden by a zero width.
enum Column { Order = 0, Title = 1, Bytes = 2, FieldName = 3 };
// Bytes a CR LF line break takes from the record length.
constexpr int kLineBreakBytes = 2;
constexpr int kBytesColumnWidth = 40;

// Each entry is a description and a pattern joined by '|', listed in kind order, as kExtensions
// is.
const QStringList kFilters{u"固定長ﾚｺｰﾄﾞ (*.dat)|*.dat"_s, u"ﾃｷｽﾄ (ﾀﾌﾞ区切り) (*.txt)|*.txt"_s,
    u"CSV (ｶﾝﾏ区切り) (*.csv)|*.csv"_s};
const QString kAllFiles = u"全てのﾌｧｲﾙ (*.*)|*.*"_s;
/// The extension a name typed without one takes under 全てのﾌｧｲﾙ, by kind.
const char* const kExtensions[] = {"dat", "txt", "csv"};

/// The save dialog's filter with the kind's entry first.
QString filterFor(int kind)
{
    // Puts the chosen kind's entry first, with the others in their usual order; kind 2 gives csv,
    // dat, txt, then all files.
    QStringList filters{kFilters[kind]};
    for (int other = 0; other < kFilters.size(); ++other)
        if (other != kind)
            filters << kFilters[other];
    return (filters << kAllFiles).join(u'|');
}

int integerOf(const QString& text)
{
    // A blank text gives 0.
    return text.trimmed().isEmpty() ? 0 : text::StrToInt(text.trimmed());
}

} // namespace

ItemTextExportDialog::ItemTextExportDialog(
    db::Session& session, QString workFolder, int masterNo, QWidget* owner)
    : QDialog(owner)
    , session_(session)
    , workFolder_(std::move(workFolder))
    , masterNo_(masterNo)
{
    buildControls();
    setLayout(buildLayout());
    // Defaults go in first and the stored settings are applied last, so a missing or unreadable
    // settings file leaves the default rows.
    setRows(DefaultItemExportRows());
    // The record length starts at the default layout's need plus the line break's two bytes.
    recordLength_->setText(QString::number(neededRecordLength(format()) + kLineBreakBytes));
    kindChosen();
    LoadOrSaveItemExportSettings(false);
}

void ItemTextExportDialog::buildControls()
{
    const controls::FormBuilder form(this, "FrmHOut", u"品名ﾃｷｽﾄﾌｧｲﾙ出力"_s);
    start_ = form.make<QLineEdit>("eStrCD");
    end_ = form.make<QLineEdit>("eEndCD");
    recordLength_ = form.make<QLineEdit>("eRecLen");
    controls::DigitKeyFilter::install(*start_, controls::kItemCodeDigits);
    controls::DigitKeyFilter::install(*end_, controls::kItemCodeDigits);
    controls::DigitKeyFilter::install(*recordLength_, 3);
    kind_ = new controls::ChoiceGroup(u"RgKind"_s, u"出力ﾌｧｲﾙの種類"_s,
        {u"固定長ﾚｺｰﾄﾞ .dat"_s, u"ﾃｷｽﾄ（ﾀﾌﾞ区切り) .txt"_s, u"CSV（ｶﾝﾏ区切り) .csv"_s},
        {u"0"_s, u"1"_s, u"2"_s}, this);
    lineBreak_ = new controls::ChoiceGroup(
        u"RgLine"_s, u"行区切"_s, {u"CR．LF"_s, u"無し"_s}, {u"0"_s, u"1"_s}, this);
    kind_->setItemIndex(0);
    lineBreak_->setItemIndex(0);
    // Starts with the header row and one row; setRows sets the real size.
    grid_ = form.make<ui::StringGrid>("StrGrd1", 4, 2);
    grid_->setFixedRows(1);
    grid_->setRowTexts(0, {u"出力順"_s, u"項目名"_s, u"ﾊﾞｲﾄ数"_s, QString()});
    grid_->setColWidth(FieldName, 0);
    // Rows are dragged by their number in the vertical header; rowDragged turns a drag into a new
    // row order.
    grid_->verticalHeader()->setSectionsMovable(true);
    fields_ = form.make<QListWidget>("LstFld");
    // The list keeps the default rows' order, and addField relies on that order to index them.
    for (const formats::ItemExportRow& row : DefaultItemExportRows())
        fields_->addItem(row.title);
    add_ = form.button("BtAdd", u"項目追加"_s, [this] { addField(); });
    delete_ = form.button("BtDel", u"項目削除"_s, [this] { deleteRow(); });
    add_->setEnabled(false);
    sum_ = form.label("LbSum", {});
    output_ = form.defaultButton("BtOut", u"出力"_s);
    form.onClicked(output_, [this] { output(); });
    connect(kind_, &controls::ChoiceGroup::changed, this, ui::guard([this] { kindChosen(); }));
    connect(lineBreak_, &controls::ChoiceGroup::changed, this,
        ui::guard([this] { ShowRecordLengthSum(); }));
    connect(recordLength_, &QLineEdit::editingFinished, this,
        ui::guard([this] { ShowRecordLengthSum(); }));
    // Only byte-count edits change the sum; setRows blocks these signals while it rewrites cells.
    connect(grid_, &QTableWidget::cellChanged, this, ui::guard([this](int, int column) {
        if (column == Bytes)
            ShowRecordLengthSum();
    }));
    connect(fields_, &QListWidget::currentRowChanged, this,
        [this](int row) { add_->setEnabled(row >= 0); });
    connect(fields_, &QListWidget::itemDoubleClicked, this, ui::guard([this] { addField(); }));
    connect(grid_->verticalHeader(), &QHeaderView::sectionMoved, this,
        ui::guard([this] { rowDragged(); }));
}

QLayout* ItemTextExportDialog::buildLayout()
{
    const controls::FormBuilder form(this);
    auto* range = new QGroupBox(u"範囲設定 （品ｺｰﾄﾞ）"_s, this);
    range->setLayout(form.row({start_, u"～"_s, end_}));
    auto* length = new QGroupBox(u"ﾚｺｰﾄﾞ長"_s, this);
    length->setLayout(form.row({recordLength_, form.label("LbByte", u"ﾊﾞｲﾄ"_s)}));
    auto* layout = new QVBoxLayout;
    layout->addLayout(form.row({range, kind_, lineBreak_, length}));
    layout->addLayout(form.row({form.column({form.label("LbOut", u"出力ﾌｧｲﾙの項目"_s), grid_, sum_}),
        form.column({add_, delete_, controls::stretch}),
        form.column({form.label("LbFld", u"品名ﾏｽﾀの項目"_s), fields_})}));
    layout->addLayout(form.row({controls::stretch, output_, form.cancelButton("BtCancel")}));
    return layout;
}

formats::ItemExportSettings ItemTextExportDialog::settings() const
{
    return {start_->text(), end_->text(), kind_->itemIndex(), recordLength_->text(),
        lineBreak_->itemIndex(), rows()};
}

void ItemTextExportDialog::applySettings(const formats::ItemExportSettings& settings)
{
    start_->setText(settings.startCode);
    end_->setText(settings.endCode);
    kind_->setItemIndex(settings.kind);
    recordLength_->setText(settings.recordLength);
    lineBreak_->setItemIndex(settings.lineBreak);
    setRows(settings.rows);
    kindChosen();
}

void ItemTextExportDialog::setRows(const QList<formats::ItemExportRow>& rows)
{
    // Signals are blocked so rewriting each cell does not re-run the sum.
    const QSignalBlocker quiet(grid_);
    grid_->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        grid_->setRowTexts(i + 1, {{}, rows[i].title, rows[i].bytes, rows[i].field});
        // Only the Bytes column stays editable.
        for (const int column : {Order, Title, FieldName})
            grid_->item(i + 1, column)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    RenumberOutputRows();
    // The delete button stays enabled only if it already was and more than one row remains.
    delete_->setEnabled(delete_->isEnabled() && rows.size() > 1);
}

QList<formats::ItemExportRow> ItemTextExportDialog::rows() const
{
    QList<formats::ItemExportRow> rows;
    for (int row = 1; row < grid_->rowCount(); ++row)
        rows.append({grid_->cells(Title, row), grid_->cells(Bytes, row),
            grid_->cells(FieldName, row)});
    return rows;
}

void ItemTextExportDialog::RenumberOutputRows()
{
    const QSignalBlocker quiet(grid_);
    for (int row = 1; row < grid_->rowCount(); ++row)
        grid_->setCells(Order, row, QString::number(row));
}

void ItemTextExportDialog::kindChosen()
{
    const bool fixed = kind_->itemIndex() == int(formats::ItemTextKind::Fixed);
    lineBreak_->setEnabled(fixed);
    recordLength_->setEnabled(fixed);
    // Byte counts and the record length matter only for a fixed-length file, so the Bytes column
    // is hidden for the other kinds.
    grid_->setColWidth(Bytes, fixed ? kBytesColumnWidth : 0);
    if (fixed)
        ShowRecordLengthSum();
    else
        sum_->clear();
}

void ItemTextExportDialog::ShowRecordLengthSum()
{
    const QString lengthText = recordLength_->text().trimmed();
    const int length = lengthText.toInt();
    // With CR LF chosen, the line break's two bytes come out of the record length, and a blank
    // length gives 0. For example, a record length of 300 with CR LF and byte counts summing to
    // 299 shows "299/298" in red.
    const int usable
        = lengthText.isEmpty() ? 0 : (lineBreak_->itemIndex() == 0 ? length - kLineBreakBytes : length);
    int needed = 0;
    for (int row = 1; row < grid_->rowCount(); ++row)
        needed += grid_->cells(Bytes, row).trimmed().toInt();
    sum_->setText(QString::number(needed) + u'/' + QString::number(usable));
    sum_->setStyleSheet(usable < needed ? u"color: red"_s : QString());
}

void ItemTextExportDialog::addField()
{
    const int chosen = fields_->currentRow();
    if (chosen < 0)
        return;
    const formats::ItemExportRow field = DefaultItemExportRows()[chosen];
    QList<formats::ItemExportRow> current = rows();
    // A field already in the grid (same title) is not added again.
    for (const formats::ItemExportRow& row : current)
        if (row.title == field.title)
            return;
    current.append(field);
    setRows(current);
    ShowRecordLengthSum();
}

void ItemTextExportDialog::deleteRow()
{
    const int row = grid_->row();
    QList<formats::ItemExportRow> current = rows();
    // Row 0 is the header, and the last remaining row is never removed.
    if (row < 1 || current.size() <= 1)
        return;
    current.removeAt(row - 1);
    setRows(current);
    if (current.size() == 1)
        delete_->setEnabled(false);
    ShowRecordLengthSum();
}

/// A row dragged by its number to another place: the rows take the order shown.
void ItemTextExportDialog::rowDragged()
{
    QHeaderView* header = grid_->verticalHeader();
    QList<formats::ItemExportRow> current = rows();
    QList<formats::ItemExportRow> shown;
    // Visual position 0 is the header, and each later shown position maps back to its logical row.
    // Dragging row 3 to the top gives the rows 3, 1, 2.
    for (int visual = 1; visual < header->count(); ++visual)
        shown.append(current[header->logicalIndex(visual) - 1]);
    // The sections are moved back so that visual and logical order agree again. The header's
    // signals are blocked so these moves do not call rowDragged again. setRows then writes the
    // rows in the order that was shown.
    const QSignalBlocker quiet(header);
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    setRows(shown);
}

bool ItemTextExportDialog::rangeOf(int& first, int& last)
{
    // Both ends blank means every code from 0 to 99999. A single blank end counts as 0, so a start
    // of "500" with a blank end is refused.
    if (start_->text().isEmpty() && end_->text().isEmpty()) {
        first = 0;
        last = 99999;
        return true;
    }
    first = integerOf(start_->text());
    last = integerOf(end_->text());
    if (last >= first)
        return true;
    ui::Messages::show(ui::MsgKind::Error, u"品ｺｰﾄﾞ範囲設定の誤り"_s, ui::MsgButtons::Yes);
    start_->setFocus();
    return false;
}

formats::ItemTextFormat ItemTextExportDialog::format() const
{
    formats::ItemTextFormat format;
    // An index of -1 (nothing chosen) is taken as kind 0.
    format.kind = formats::ItemTextKind(std::max(0, kind_->itemIndex()));
    format.lineBreak = lineBreak_->itemIndex() == 0;
    const bool fixed = format.kind == formats::ItemTextKind::Fixed;
    // The record length and byte counts are passed only for a fixed-length file, and 0 otherwise.
    format.recordLength = fixed ? integerOf(recordLength_->text()) : 0;
    for (const formats::ItemExportRow& row : rows())
        format.columns.append({row.field, row.title, fixed ? integerOf(row.bytes) : 0,
            IsNumericExportField(row.field)});
    return format;
}

void ItemTextExportDialog::output()
{
    int first = 0;
    int last = 0;
    if (!rangeOf(first, last))
        return;
    const int kind = std::max(0, kind_->itemIndex());
    // The kind's extension is the default for a name typed without one; an empty name means the
    // dialog was cancelled.
    const QString file = ui::CommonDialogs::saveFileName(this, windowTitle(),
        QDir::currentPath(), filterFor(kind), 0, QString::fromLatin1(kExtensions[kind]));
    if (file.isEmpty())
        return;
    try {
        // Settings are saved before exporting; a failed save throws ItemTextError and the export
        // does not run.
        LoadOrSaveItemExportSettings(true);
        ExportItemsText(session_, {format(), {first, last}, masterNo_}, file);
    } catch (const formats::ItemTextError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    } catch (const text::ConvertError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    // Only a finished export closes the dialog.
    accept();
}

QString ItemTextExportDialog::settingsFile() const
{
    return QDir(workFolder_).filePath(QString::fromLatin1(formats::kItemExportSettingsFile));
}

void ItemTextExportDialog::LoadOrSaveItemExportSettings(bool save)
{
    if (save) {
        QString error;
        if (!os::SaveFile::writeFile(settingsFile(), formats::WriteItemExportSettings(settings()), &error))
            throw formats::ItemTextError(error);
        return;
    }
    const auto bytes = os::ReadableFile(settingsFile(), os::kSettingsFileLimit).readAll();
    // A missing or unreadable settings file leaves the dialog as it is.
    if (!bytes)
        return;
    // The reader starts from the dialog's current settings and fills them from the file.
    formats::ItemExportSettings read = settings();
    formats::ReadItemExportSettings(*bytes, read);
    applySettings(read);
}

} // namespace rova::masters
