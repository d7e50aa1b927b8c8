/*
 * Runs the detail-line CSV import dialog. buildControls and buildLayout make the widgets, and the
 * constructor then fills them from the work folder's settings file. showFile previews a chosen
 * file and remembers it in file_. startImport checks the choices, writes them back to the settings
 * file and passes the options and file_ to ImportDetailLines. Apart from file_, the dialog's state
 * is the grid's Position column, the CSV kind choice and the four line edits. settings() writes
 * the five options in the same order the constructor reads them, so the two must change together.
 */
#include "features/masters/imports/detaillineimportdialog.h"

#include "controls/choicegroup.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "formats/importfilelimits.h"
#include "model/itemcodes.h"
#include "platform/os/readablefile.h"
#include "platform/os/savefile.h"
#include "platform/text/cp932.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/stringgrid.h"

#include <QDir>
#include <QFile>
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

// Grid columns; FieldName holds each row's line field and is hidden by a zero width.
enum Column { Title = 0, Position = 1, FieldName = 2 };
constexpr int kPositionWidth = 40;
// At most this many lines of a chosen file are previewed.
constexpr int kPreviewLines = 10;
// Bytes read only to learn whether the file holds anything; the file is rewound afterwards.
constexpr int kHeadBytes = 1024;

// Returns the box's number, or `empty` when it is blank; text QString::toInt cannot read gives 0.
// With a blank last line and a first line of "5", startImport compares 999 with 5.
int numberIn(const QLineEdit* box, int empty)
{
    const QString text = box->text().trimmed();
    return text.isEmpty() ? empty : text.toInt();
}

/// "項目数 n" when line 2 or a later one has as many commas as line 1 (counted as bytes).
QString fieldCountText(const QList<QByteArray>& lines)
{
    if (lines.isEmpty())
        return {};
    const qsizetype first = lines[0].count(',');
    for (qsizetype i = 1; i < lines.size() && first > 0; ++i) {
        if (lines[i].count(',') != first)
            break;
        return u"項目数 "_s + QString::number(first + 1);
    }
    return {};
}

} // namespace

DetailLineImportDialog::DetailLineImportDialog(
    DetailLineTarget target, QString workFolder, QWidget* owner)
    : QDialog(owner)
    , target_(std::move(target))
    , workFolder_(std::move(workFolder))
{
    buildControls();
    setLayout(buildLayout());
    formats::DetailImportSettings read;
    // A settings file that cannot be read leaves the dialog's defaults, as a missing one does.
    if (const auto bytes = os::ReadableFile(settingsFile(), os::kSettingsFileLimit).readAll())
        formats::ReadDetailImportSettings(*bytes, read);
    // Grid row r takes stored position r - 1; a stored list shorter than the grid leaves the
    // remaining rows blank.
    for (int row = 1; row < grid_->rowCount(); ++row)
        grid_->setCells(Position, row, read.positions.value(row - 1));
    // The options are taken only as a full set of five, in the order settings() writes them.
    // Option 2 picks the CSV kind: "1" chooses the second entry and anything else the first.
    if (read.options.size() == 5) {
        firstLine_->setText(read.options[0]);
        lastLine_->setText(read.options[1]);
        csvKind_->setItemIndex(read.options[2].trimmed() == u"1" ? 1 : 0);
        defaultCode_->setText(read.options[3]);
        defaultKind_->setText(read.options[4]);
    }
}

void DetailLineImportDialog::buildControls()
{
    const controls::FormBuilder form(this, "FrInpMei", u"見積明細テキスト入力"_s);
    fileLabel_ = form.label("LbFile", u"入力ﾌｧｲﾙ："_s);
    infoLabel_ = form.label("LbInfo", u"情報："_s);
    preview_ = form.make<QListWidget>("LstPreview");
    const QList<DetailFieldMapping> mappings = DefaultDetailFieldMappings();
    // Makes one row per default mapping plus the header row 0, so grid row i + 1 is mapping i.
    grid_ = form.make<ui::StringGrid>("StrGrd1", 3, int(mappings.size()) + 1);
    grid_->setFixedRows(1);
    grid_->setRowTexts(0, {u"項目名"_s, u"位置"_s, {}});
    for (int i = 0; i < mappings.size(); ++i) {
        grid_->setRowTexts(i + 1, {mappings[i].title, {}, mappings[i].field});
        // Titles are enabled but not editable; only the Position column is made editable below.
        grid_->item(i + 1, Title)->setFlags(Qt::ItemIsEnabled);
    }
    grid_->setColWidth(Position, kPositionWidth);
    grid_->setColWidth(FieldName, 0);
    grid_->fitWidthToColumns();
    grid_->setEditableColumn(Position, controls::DigitCells());
    firstLine_ = form.make<QLineEdit>("eStrLine");
    lastLine_ = form.make<QLineEdit>("eEndLine");
    defaultCode_ = form.make<QLineEdit>("eHinCD");
    defaultKind_ = form.make<QLineEdit>("eHinsyu");
    controls::DigitKeyFilter::install(*firstLine_, 3);
    controls::DigitKeyFilter::install(*lastLine_, 3);
    controls::DigitKeyFilter::install(*defaultCode_, 5);
    controls::DigitKeyFilter::install(*defaultKind_, 4);
    // Item index 0 means quoted fields; settings() saves the index as text.
    csvKind_ = new controls::ChoiceGroup(u"RgCsv"_s, u"CSVファイルの種類"_s,
        {u"”…”で囲まれた項目を含む"_s, u"カンマだけで区切る"_s}, {u"0"_s, u"1"_s}, this);
    csvKind_->setItemIndex(0);
}

QLayout* DetailLineImportDialog::buildLayout()
{
    const controls::FormBuilder form(this, controls::FormBuilder::EnterKey::DefaultButton);
    auto* mapping = new QGroupBox(u"入力項目設定"_s, this);
    mapping->setLayout(form.column({grid_}));
    auto* lines = new QGroupBox(u"入力レコード設定"_s, this);
    lines->setLayout(form.column({form.row({firstLine_, u"行から"_s, lastLine_, u"行まで"_s}),
        form.label("LbNote1", u"(最後まで読み込む場合は終了行を"_s),
        form.label("LbNote2", u"空白又は999を入力してください。）"_s)}));
    auto* codes = new QGroupBox(u"品名コード設定"_s, this);
    codes->setLayout(form.column({form.row({u"品ｺｰﾄﾞ"_s, defaultCode_, u"品種"_s, defaultKind_}),
        form.label("LbNote3", u"(入力項目設定で省略又は無効な"_s),
        form.label("LbNote4", u"ｺｰﾄﾞが読み込まれた場合に使用)"_s)}));
    QPushButton* ok = form.defaultButton("BtOK", u"入力"_s);
    form.onClicked(ok, [this] { startImport(); });
    auto* layout = new QVBoxLayout;
    layout->addLayout(form.row({form.button("BtFile1", u"ﾌｧｲﾙを開く"_s, [this] { chooseFile(); }),
        form.column({fileLabel_, infoLabel_})}));
    layout->addWidget(preview_);
    layout->addLayout(form.row({mapping, form.column({lines, csvKind_, codes, controls::stretch})}));
    layout->addLayout(form.row({controls::stretch, ok, form.button("BtCancel", u"キャンセル"_s, [this] { reject(); })}));
    return layout;
}

formats::DetailImportSettings DetailLineImportDialog::settings() const
{
    formats::DetailImportSettings settings;
    // Positions are trimmed before saving; the five options are saved as typed, without checks.
    for (int row = 1; row < grid_->rowCount(); ++row)
        settings.positions << grid_->cells(Position, row).trimmed();
    settings.options = {firstLine_->text(), lastLine_->text(), QString::number(csvKind_->itemIndex()),
        defaultCode_->text(), defaultKind_->text()};
    return settings;
}

void DetailLineImportDialog::chooseFile()
{
    const QString file
        = ui::CommonDialogs::openFileName(this, {}, QDir::currentPath(), u"CSVファイル(*.csv)|*.csv"_s);
    if (!file.isEmpty())
        showFile(file);
}

void DetailLineImportDialog::showFile(const QString& file)
{
    fileLabel_->setText(u"入力ﾌｧｲﾙ："_s + file);
    os::ReadableFile readable(file, formats::kDetailCsvFileLimit);
    // A file that cannot be opened for a reason other than its absence is reported and changes
    // nothing. A missing file falls through to the empty-file warning below.
    if (!readable.open() && !readable.missing()) {
        ui::Messages::error(readable.errorText());
        return;
    }
    QFile& input = readable.file();
    // For a missing or empty file, file_ and the preview keep the previous file's contents.
    if (!input.isOpen() || input.read(kHeadBytes).isEmpty()) {
        ui::Messages::show(ui::MsgKind::Warning, u"ﾚｺｰﾄﾞが１件も存在しません"_s, ui::MsgButtons::Yes);
        return;
    }
    // Rewinds after the probe so the preview starts at the first line.
    input.seek(0);
    QList<QByteArray> lines;
    // Lines are trimmed as bytes; the preview decodes them from CP932, while the comma count uses
    // the raw bytes.
    while (lines.size() < kPreviewLines && !input.atEnd())
        lines << input.readLine().trimmed();
    // file_ is set only once the file has proved non-empty.
    file_ = file;
    preview_->clear();
    for (const QByteArray& line : lines)
        preview_->addItem(text::fromCp932(line));
    infoLabel_->setText(u"情報："_s + fieldCountText(lines));
}

bool DetailLineImportDialog::refuse(const QString& text)
{
    ui::Messages::error(text);
    return false;
}

void DetailLineImportDialog::startImport()
{
    // The options come from the same settings() that is saved below, so the import uses exactly
    // the stored choices.
    const DetailImportOptions options = DetailImportOptionsOf(settings());
    bool anyMapped = false;
    for (const DetailFieldMapping& mapping : options.mappings)
        anyMapped = anyMapped || mapping.position > 0;
    // At least one grid row needs a position above 0.
    if (!anyMapped)
        return (void)refuse(u"\r\n入力ファイルの項目位置を設定してください。"_s);
    // The range check reads the boxes directly, with blanks counting as 1 and 999.
    if (numberIn(lastLine_, 999) < numberIn(firstLine_, 1))
        return (void)refuse(u"\r\n入力レコードの開始行が終了行より大きい。"_s);
    if (options.defaultCode < model::kFirstItemCode || options.defaultCode > model::kLastItemCode)
        return (void)refuse(u"\r\n品ｺｰﾄﾞは1001～90999の範囲で入力して下さい。"_s);
    // The default kind must lie between 100 and 9999.
    if (options.defaultKind < 100 || options.defaultKind > 9999)
        return (void)refuse(u"\r\n品種ｺｰﾄﾞは100～9999の範囲で入力して下さい。"_s);
    DetailImportResult result;
    try {
        // The busy cursor lives only inside the try block, so it is gone before any error message
        // shows.
        const ui::BusyCursor busy;
        QString error;
        // Settings are written before importing. A failed write is reported like an import error,
        // and the import does not run.
        if (!os::SaveFile::writeFile(settingsFile(), formats::WriteDetailImportSettings(settings()), &error))
            throw DetailImportError(error);
        result = ImportDetailLines(target_, file_, options);
    } catch (const DetailImportError& error) {
        ui::Messages::error(u"\r\n"_s + error.message());
        return;
    }
    // Lines appended before the limit stay, so after the warning the dialog still closes with OK.
    if (result.lineLimitReached)
        ui::Messages::warning(u"\r\n行番号が超えました。全てのデータを変換できませんでした。"_s);
    accept();
}

QString DetailLineImportDialog::settingsFile() const
{
    return QDir(workFolder_).filePath(QString::fromLatin1(formats::kDetailImportSettingsFile));
}

} // namespace rova::masters
