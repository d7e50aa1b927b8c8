/*
 * Dialog that sets up and starts an item text import. Construction builds the controls, fills one
 * grid row per default mapping, then lays the settings file from the work folder over those
 * defaults. Choosing a file runs detection and adapts the record length box, CSV choice and bytes
 * column to the kind found. "入力" checks the record range, code range and code position, writes the
 * settings, builds the options from the same strings settings() returns and runs ImportItemsText,
 * then shows the counts and accepts. settings(), applySettings and ItemImportOptionsOf share one
 * layout of option strings.
 */
#include "features/masters/imports/itemtextimportdialog.h"

#include "controls/choicegroup.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "model/itemcodes.h"
#include "model/schema/fieldnames.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/ui/beep.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/stringgrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// FieldName holds each row's table field name in a column of width 0.
enum Column { Title = 0, Position = 1, Bytes = 2, FieldName = 3 };
// Row 0 is the header and the code is the first default mapping.
constexpr int kCodeRow = 1;
constexpr int kNumberWidth = 50; ///< the "位置" and "ﾊﾞｲﾄ数" columns
constexpr int kJoinTextLength = 10;

// Filter pairs separated by "|", passed to openFileName.
const QString kFilter = u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv; *.dat)|*.txt; *csv; *dat|全てのﾌｧｲﾙ (*.*)|*.*"_s;

// Empty text gives `empty`; other text that is not a number gives 0.
int numberIn(const QLineEdit* box, int empty)
{
    const QString text = box->text().trimmed();
    return text.isEmpty() ? empty : text.toInt();
}

} // namespace

ItemTextImportDialog::ItemTextImportDialog(
    db::Session& items, QString workFolder, const QString& masterName, QWidget* owner)
    : QDialog(owner)
    , items_(items)
    , workFolder_(std::move(workFolder))
{
    // The grid rows must exist before settings() is called below, since its positions and bytes
    // come from them.
    buildControls(masterName);
    setLayout(buildLayout());
    fillGrid();
    // The current controls give the defaults the file's contents are read over.
    formats::ItemImportSettings read = settings();
    // A settings file that cannot be read leaves the dialog's defaults, as a missing one does.
    if (const auto bytes = os::ReadableFile(settingsFile(), os::kSettingsFileLimit).readAll())
        formats::ReadItemImportSettings(*bytes, read);
    applySettings(read);
    // Until a file is chosen the bytes column shows and the CSV choice stays disabled.
    showBytesColumn(true);
    csvKind_->setEnabled(false);
}

void ItemTextImportDialog::buildControls(const QString& masterName)
{
    const controls::FormBuilder form(this, "FrmHLd", u"品名ﾃｷｽﾄﾌｧｲﾙ入力"_s);
    form.label("LbMaster", u"品名ﾏｽﾀ ： "_s + masterName);
    fileLabel_ = form.label("LbFile", u"入力ﾌｧｲﾙ："_s);
    kindLabel_ = form.label("LbKind", u"種類："_s);
    infoLabel_ = form.label("LbInfo", u"情報："_s);
    preview_ = form.make<QListWidget>("LstPreview");
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Starts with 2 rows; fillGrid sets the real row count.
    grid_ = form.make<ui::StringGrid>("StrGrd1", 4, 2);
    grid_->setFixedRows(1);
    grid_->setColWidth(Position, kNumberWidth);
    grid_->setColWidth(FieldName, 0);
    grid_->setEditableColumn(Position, controls::DigitCells());
    grid_->setEditableColumn(Bytes, controls::DigitCells());
    firstRecord_ = form.make<QLineEdit>("eStrRec");
    lastRecord_ = form.make<QLineEdit>("eEndRec");
    recordLength_ = form.make<QLineEdit>("eRecLen");
    firstCode_ = form.make<QLineEdit>("eStrCD");
    lastCode_ = form.make<QLineEdit>("eEndCD");
    controls::DigitKeyFilter::install(*firstRecord_, 6);
    controls::DigitKeyFilter::install(*lastRecord_, 6);
    controls::DigitKeyFilter::install(*recordLength_, 3);
    controls::DigitKeyFilter::install(*firstCode_, 5);
    controls::DigitKeyFilter::install(*lastCode_, 5);
    convertUnits_ = form.make<QCheckBox>("CbUnit", u"単位名に変換する"_s);
    // The values "0" and "1" match the strings settings() stores and ItemImportOptionsOf reads.
    codeMode_ = new controls::ChoiceGroup(u"RgCode"_s, u"品名ﾌｧｲﾙ更新設定"_s,
        {u"品名ﾌｧｲﾙ範囲設定"_s, u"入力ﾌｧｲﾙの品名ｺｰﾄﾞを使用"_s}, {u"0"_s, u"1"_s}, this);
    join_ = new controls::ChoiceGroup(u"RgJoin"_s, u"品名と品名２、品名３の結合"_s,
        {u"ｱﾝﾀﾞｰﾊﾞｰで結合"_s, u"結合文字"_s}, {u"0"_s, u"1"_s}, this);
    joinText_ = form.make<QLineEdit>("eJoin");
    joinText_->setMaxLength(kJoinTextLength);
    csvKind_ = new controls::ChoiceGroup(u"RgCsv"_s, u"CSVの種類"_s,
        {u"123 ， ABC ， ..."_s, u"123 ， ”ABC” ， ”....”"_s}, {u"0"_s, u"1"_s}, this);
    codeMode_->setItemIndex(0);
    join_->setItemIndex(0);
    csvKind_->setItemIndex(0);
    // Changing the code mode empties both code boxes before locking or unlocking them and the
    // grid's code row.
    connect(codeMode_, &controls::ChoiceGroup::changed, this, ui::guard([this] {
        firstCode_->clear();
        lastCode_->clear();
        codeModeChosen();
    }));
    connect(join_, &controls::ChoiceGroup::changed, this,
        [this] { joinText_->setEnabled(join_->itemIndex() == 1); });
}

QLayout* ItemTextImportDialog::buildLayout()
{
    const controls::FormBuilder form(this, controls::FormBuilder::EnterKey::DefaultButton);
    auto* records = new QGroupBox(u"入力ﾚｺｰﾄﾞ範囲設定"_s, this);
    records->setLayout(form.row({firstRecord_, u"～"_s, lastRecord_}));
    auto* length = new QGroupBox(u"ﾚｺｰﾄﾞ長"_s, this);
    length->setLayout(form.row({recordLength_, form.label("LbByte", u"ﾊﾞｲﾄ"_s)}));
    auto* units = new QGroupBox(u"単位ｺｰﾄﾞ→単位名 変換"_s, this);
    units->setLayout(form.row({convertUnits_}));
    auto* codes = form.row({form.label("LbCode", u"ｺｰﾄﾞ"_s), firstCode_, u"～"_s, lastCode_});
    QPushButton* ok = form.defaultButton("BtOK", u"入力"_s);
    form.onClicked(ok, [this] { startImport(); });
    auto* layout = new QVBoxLayout;
    // The master label is not kept as a member and is found by its object name.
    layout->addLayout(form.row({form.button("BtOpen", u"ﾌｧｲﾙを開く..."_s, [this] { chooseFile(); }),
        form.column({findChild<QLabel*>(u"LbMaster"_s), fileLabel_, kindLabel_, infoLabel_})}));
    layout->addWidget(preview_);
    layout->addLayout(form.row({grid_,
        form.column({records, length, units, codeMode_, codes, join_, joinText_, csvKind_,
            controls::stretch})}));
    layout->addLayout(form.row({controls::stretch, ok, form.cancelButton("BtCancel")}));
    return layout;
}

void ItemTextImportDialog::fillGrid()
{
    const QList<ItemFieldMapping> mappings = DefaultItemFieldMappings();
    // One row per default mapping plus the header row.
    grid_->setRowCount(int(mappings.size()) + 1);
    grid_->setRowTexts(0, {u"項目名"_s, u"位置"_s, u"ﾊﾞｲﾄ数"_s, {}});
    for (int i = 0; i < mappings.size(); ++i) {
        grid_->setRowTexts(i + 1, {mappings[i].title, {}, {}, mappings[i].field});
        // Title cells are enabled only, so they cannot be edited.
        grid_->item(i + 1, Title)->setFlags(Qt::ItemIsEnabled);
    }
}

formats::ItemImportSettings ItemTextImportDialog::settings() const
{
    formats::ItemImportSettings settings;
    // Code mode, CSV kind and join mode are stored as choice indexes; the join text is stored even
    // when disabled.
    settings.options = {firstRecord_->text(), lastRecord_->text(), QString::number(codeMode_->itemIndex()),
        firstCode_->text(), lastCode_->text(), convertUnits_->isChecked() ? u"1"_s : u"0"_s,
        QString::number(csvKind_->itemIndex()), QString::number(join_->itemIndex()), joinText_->text()};
    // Row r becomes entry r - 1, matching DefaultItemFieldMappings by index.
    for (int row = 1; row < grid_->rowCount(); ++row) {
        settings.positions << grid_->cells(Position, row).trimmed();
        settings.bytes << grid_->cells(Bytes, row).trimmed();
    }
    return settings;
}

void ItemTextImportDialog::applySettings(const formats::ItemImportSettings& settings)
{
    const QStringList& o = settings.options;
    // Options of any other count are passed over and the controls keep their values; the grid is
    // filled either way, missing entries giving empty cells.
    if (o.size() == formats::kItemImportOptions) {
        firstRecord_->setText(o[0]);
        lastRecord_->setText(o[1]);
        codeMode_->setItemIndex(o[2] == u"1" ? 1 : 0);
        firstCode_->setText(o[3]);
        lastCode_->setText(o[4]);
        convertUnits_->setChecked(o[5] == u"1");
        csvKind_->setItemIndex(o[6] == u"1" ? 1 : 0);
        join_->setItemIndex(o[7] == u"1" ? 1 : 0);
        joinText_->setText(o[8]);
    }
    joinText_->setEnabled(join_->itemIndex() == 1);
    for (int row = 1; row < grid_->rowCount(); ++row) {
        grid_->setCells(Position, row, settings.positions.value(row - 1));
        grid_->setCells(Bytes, row, settings.bytes.value(row - 1));
    }
    // Re-applies the code row's lock for the code mode just set.
    codeModeChosen();
}

void ItemTextImportDialog::codeModeChosen()
{
    const bool range = codeMode_->itemIndex() == 0;
    firstCode_->setEnabled(range);
    lastCode_->setEnabled(range);
    for (const int column : {Position, Bytes}) {
        QTableWidgetItem* cell = grid_->item(kCodeRow, column);
        // In range mode the code row's cells can be neither edited nor selected and take the
        // button colour; with codes from the file they are editable.
        cell->setFlags(range ? Qt::NoItemFlags
                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        cell->setBackground(range ? palette().color(QPalette::Button) : QBrush());
    }
}

void ItemTextImportDialog::showBytesColumn(bool shown)
{
    // Width 0 hides the column; the grid width is then refitted.
    grid_->setColWidth(Bytes, shown ? kNumberWidth : 0);
    grid_->fitWidthToColumns();
}

void ItemTextImportDialog::chooseFile()
{
    // A cancelled dialog returns an empty name and changes nothing.
    const QString file = ui::CommonDialogs::openFileName(this, {}, QDir::currentPath(), kFilter);
    if (file.isEmpty())
        return;
    // Set before detection, so a failed detection shows this file while file_ and detection_ keep
    // the earlier choice.
    fileLabel_->setText(u"入力ﾌｧｲﾙ："_s + file);
    try {
        showDetection(file, DetectItemTextFile(file));
    } catch (const ItemImportError& error) {
        ui::Messages::show(ui::MsgKind::Warning, error.message(), ui::MsgButtons::Yes);
    }
}

void ItemTextImportDialog::showDetection(const QString& file, const formats::ItemTextDetection& detection)
{
    // startImport uses the file and detection stored here.
    file_ = file;
    detection_ = detection;
    kindLabel_->setText(u"種類："_s + detection.kindText);
    infoLabel_->setText(u"情報："_s + detection.information);
    preview_->clear();
    preview_->addItems(detection.preview);
    const bool fixed = detection.kind == formats::ItemTextKind::Fixed;
    recordLength_->setEnabled(fixed);
    // The length is shown only when the detection found line breaks; otherwise the box is left
    // empty.
    recordLength_->setText(detection.lineBreaks ? QString::number(detection.recordLength) : QString());
    csvKind_->setEnabled(detection.kind == formats::ItemTextKind::Csv);
    showBytesColumn(fixed);
}

bool ItemTextImportDialog::refuse(const QString& text, QWidget* focus)
{
    ui::Messages::show(ui::MsgKind::Error, text, ui::MsgButtons::Yes);
    if (focus)
        focus->setFocus();
    // Always false, so a check can end with `|| refuse(...)`.
    return false;
}

bool ItemTextImportDialog::checkRecordRange(int& first, int& last)
{
    first = numberIn(firstRecord_, 1);
    // Empty boxes mean records 1 to 999999.
    last = numberIn(lastRecord_, 999999);
    return last >= first || refuse(u"入力ﾚｺｰﾄﾞ範囲設定の誤り"_s, nullptr);
}

bool ItemTextImportDialog::checkCodeRange(int& first, int& last)
{
    first = numberIn(firstCode_, model::kFirstItemCode);
    last = numberIn(lastCode_, model::kLastItemCode);
    const QString outside = u"品ｺｰﾄﾞは 1001 から 90999 の値が許されます"_s;
    // 1000 passes here and is then raised to 1001; a range such as 5000 to 5000 thus becomes 5001
    // to 5000 and is refused.
    if (first < 1000 || first > model::kLastItemCode)
        return refuse(outside, firstCode_);
    if (last < 1000 || last > model::kLastItemCode)
        return refuse(outside, lastCode_);
    if (first % model::kCodesPerClassification == 0)
        ++first;
    return last >= first || refuse(u"品ｺｰﾄﾞ範囲設定の誤り"_s, firstCode_);
}

void ItemTextImportDialog::startImport()
{
    int firstRecord = 0;
    int lastRecord = 0;
    int firstCode = 0;
    int lastCode = 0;
    // The checks only validate; the options are later parsed again from settings() by
    // ItemImportOptionsOf.
    if (!checkRecordRange(firstRecord, lastRecord))
        return;
    const bool fromFile = codeMode_->itemIndex() == 1;
    if (!fromFile && !checkCodeRange(firstCode, lastCode))
        return;
    const QString codePosition = grid_->cells(Position, kCodeRow).trimmed();
    // Only checked with codes from the file; ItemTextRun refuses any other unmapped code row.
    if (fromFile && (codePosition.isEmpty() || codePosition == u"0")) {
        refuse(u"入力ファイルの品ｺｰﾄﾞ位置が設定されていません"_s, grid_);
        grid_->setCurrentCell(kCodeRow, Position);
        return;
    }
    if (file_.isEmpty()) {
        ui::Messages::error(u"\r\n入力ファイルを選択してください"_s);
        return;
    }
    // The record length box overrides the detected one; an empty box gives 0, which checkLayout
    // refuses for a fixed file.
    ItemTextImportOptions options = ItemImportOptionsOf(settings(), detection_);
    options.recordLength = numberIn(recordLength_, 0);
    try {
        const ui::BusyCursor busy;
        QString error;
        // The settings are written before the import, so they are kept even when it fails; a
        // visible bytes column is passed to the writer.
        if (!os::SaveFile::writeFile(settingsFile(),
                formats::WriteItemImportSettings(settings(), grid_->colWidth(Bytes) > 0), &error))
            throw ItemImportError(error);
        counts_ = ImportItemsText(items_, workFolder_, file_, options);
    } catch (const ItemImportError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    // The dialog is hidden and marked accepted before the counts message, then closed.
    hide();
    setResult(QDialog::Accepted);
    ui::Messages::show(ui::MsgKind::Information,
        u"処理終了\r\n読込み件数＝"_s + QString::number(counts_.read) + u"件\r\n更新件数＝"_s
            + QString::number(counts_.posted) + u"件\r\n読み飛ばし数＝"_s
            + QString::number(counts_.skipped) + u"件"_s,
        ui::MsgButtons::Ok, ui::BeepTone::Information);
    accept();
}

QString ItemTextImportDialog::settingsFile() const
{
    // The settings file sits in the work folder under a fixed name.
    return QDir(workFolder_).filePath(QString::fromLatin1(formats::kItemImportSettingsFile));
}

} // namespace rova::masters
