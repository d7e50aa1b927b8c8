/*
 * Builds the 積算資料 price import dialog on PriceBookImportDialog: the dialog kind, a three-way name
 * conversion choice, five count labels, six key boxes with a save button, and a result button that
 * opens the over-long names file. The overrides fillRow, showRow and clearBoxes move one
 * conversion-table row between the six boxes and a QStringList: fillRow writes display text into
 * cells 1 to 3 and the data into cells 4 to 7, which showRow reads back. The update button stays
 * disabled until fileChosen runs, and runImport hands the items, work folder, chosen file and
 * options built from the current settings to ImportSK.
 */
#include "features/masters/pricebooks/skimportdialog.h"

#include "controls/choicegroup.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/pricebooks/fullboxadvance.h"
#include "features/masters/pricebooks/pricebooksettingsfile.h"
#include "features/masters/pricebooks/skimport.h"
#include "platform/os/shell.h"
#include "platform/ui/beep.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// The order matches kBoxNames, kBoxLengths and boxes_, so one index gives a box its object name,
// its maximum length and its slot.
enum Box { StartGroup, StartTable, EndGroup, EndTable, FirstClass, LastClass };
constexpr const char* kBoxNames[] = {"eS1", "eS2", "eE1", "eE2", "eH1", "eH2"};
constexpr int kBoxLengths[] = {4, 5, 4, 5, 2, 2};
// Nine is a four-character 分類２ followed by a five-character 表コード.
constexpr int kKeyLength = 9;

PriceBookDialogKind skKind()
{
    return {"FrLoadSK", u"積算資料単価ﾃﾞｰﾀ入力"_s,
        u"新規追加用変換テーブル　分類２・表コード→分類コード"_s,
        u"単価分類コード (分類２－表コード)"_s, u"単価分類コード"_s, formats::kSKSettingsFile,
        formats::kSKTableCells, QString::fromUtf8(kSKRejectedFile),
        u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv)|*.txt; *csv;|全てのﾌｧｲﾙ (*.*)|*.*"_s};
}

// Pads on the right with '0' to nine characters: group "0012" and table "AB" give "0012AB000".
QString keyOf(const QString& group, const QString& table)
{
    return (group + table).leftJustified(kKeyLength, u'0');
}

} // namespace

SKImportDialog::SKImportDialog(PriceBookDialogSetup setup, QWidget* owner)
    : PriceBookImportDialog(std::move(setup), skKind(), owner)
{
    conversion_ = new controls::ChoiceGroup(u"RgConv"_s, u"品名の全角英数字を半角に変換"_s,
        {u"変換する"_s, u"文字数がオーバーした場合変換する"_s, u"変換しない"_s},
        {u"0"_s, u"1"_s, u"2"_s}, this);
    addCountLabel("LbRead", u"読込件数"_s);
    addCountLabel("LbUpd", u"更新件数"_s);
    addCountLabel("LbAdd", u"追加件数"_s);
    addCountLabel("LbRej", u"未処理件数"_s);
    addCountLabel("LbOver", u"品名ｵｰﾊﾞｰ件数"_s);
    build();
    // fileChosen turns it on once an input file is picked.
    updateButton()->setEnabled(false);
}

QLayout* SKImportDialog::keyBoxes()
{
    const controls::FormBuilder form(this);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        QLineEdit* box = form.make<QLineEdit>(kBoxNames[i]);
        box->setMaxLength(kBoxLengths[i]);
        // Table-code boxes take letters and digits and are upper-cased on every edit; group and
        // first-class boxes take digits only; the last-class box gets neither filter nor
        // auto-advance.
        if (i == StartTable || i == EndTable) {
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(u"[0-9A-Za-z]*"_s), box));
            connect(box, &QLineEdit::textEdited, box,
                [box](const QString& text) { box->setText(text.toUpper()); });
        } else if (i != LastClass) {
            controls::DigitKeyFilter::install(*box, kBoxLengths[i]);
        }
        // Group codes are padded when the box is left, so keyOf receives four characters.
        if (i == StartGroup || i == EndGroup)
            connect(box, &QLineEdit::editingFinished, this, [this, box] { padGroupCode(box); });
        if (i != LastClass)
            AdvanceWhenFull(*box);
        boxes_[i] = box;
    }
    return form.row({boxes_[StartGroup], u"-"_s, boxes_[StartTable], u"～"_s, boxes_[EndGroup],
        u"-"_s, boxes_[EndTable], u"→"_s, boxes_[FirstClass], u"～"_s, boxes_[LastClass],
        form.button("BtSave", u"設定を保存"_s, [this] {
            // Saves the dialog's current settings under the items folder, separately from any
            // import.
            SavePriceBookSettings(setup().itemsFolder, formats::kSKSettingsFile, settings());
        })});
}

// Empty text becomes "0000" and "12" becomes "0012", zeros added on the left.
void SKImportDialog::padGroupCode(QLineEdit* box)
{
    const QString text = box->text().isEmpty() ? u"0"_s : box->text();
    box->setText(text.rightJustified(kBoxLengths[StartGroup], u'0'));
}

bool SKImportDialog::fillRow(QStringList& row)
{
    for (QLineEdit* box : boxes_) {
        // One empty box refuses the whole row: beep, focus moves to the first empty box, and
        // nothing is written. The row needs at least nine cells, since indexes up to 8 are
        // written.
        if (box->text().isEmpty()) {
            ui::Beep::sound();
            box->setFocus();
            return false;
        }
    }
    const auto text = [this](Box box) { return boxes_[box]->text(); };
    row[1] = text(StartGroup) + u'-' + text(StartTable) + u" ～ "_s + text(EndGroup) + u'-'
        + text(EndTable);
    row[2] = u"→"_s;
    row[3] = text(FirstClass) + u" ～ "_s + text(LastClass);
    // Cells 4 and 5 hold the nine-character keys that showRow splits at position 4, so a short
    // table code comes back padded: "0012AB000" reloads as "0012" and "AB000".
    row[4] = keyOf(text(StartGroup), text(StartTable));
    row[5] = keyOf(text(EndGroup), text(EndTable));
    row[6] = text(FirstClass);
    row[7] = text(LastClass);
    row[8].clear();
    return true;
}

void SKImportDialog::showRow(const QStringList& row)
{
    // value() yields empty text for a missing cell, so a short row empties the matching boxes.
    boxes_[StartGroup]->setText(row.value(4).left(4));
    boxes_[StartTable]->setText(row.value(4).mid(4, 5));
    boxes_[EndGroup]->setText(row.value(5).left(4));
    boxes_[EndTable]->setText(row.value(5).mid(4, 5));
    boxes_[FirstClass]->setText(row.value(6));
    boxes_[LastClass]->setText(row.value(7));
}

void SKImportDialog::clearBoxes()
{
    for (QLineEdit* box : boxes_)
        box->clear();
    boxes_[StartGroup]->setFocus();
}

void SKImportDialog::fileChosen(const QString& file)
{
    PriceBookImportDialog::fileChosen(file);
    // The base handler runs first; the button is enabled only after it has taken the file.
    updateButton()->setEnabled(true);
}

QList<QWidget*> SKImportDialog::resultButtons()
{
    const controls::FormBuilder form(this);
    return {form.button("BtShowOver", u"品名文字数ｵｰﾊﾞｰﾃﾞｰﾀ表示"_s, [this] {
        // Opens the file named by kSKOverlongFile in the work folder, where the import writes
        // over-long names.
        os::Shell::openDocument(
            QDir(setup().workFolder).filePath(QString::fromUtf8(kSKOverlongFile)));
    })};
}

PriceBookCounts SKImportDialog::runImport(const PriceBookProgress& progress)
{
    // The options come from the dialog's present settings, not from a saved settings file.
    return ImportSK({setup().items, setup().workFolder}, inputFile(), SKOptionsOf(settings()), progress);
}

} // namespace rova::masters
