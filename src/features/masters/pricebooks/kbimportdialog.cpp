/*
 * Specializes the price-book import dialog for 建設物価. It supplies the dialog's kind, a CSV or
 * fixed-length choice, four count labels and eight two-character boxes for a conversion row.
 * keyBoxes lays out the boxes, fillRow and showRow move a row between the boxes and its cells, and
 * runImport hands the chosen file and the settings to ImportKB.
 */
#include "features/masters/pricebooks/kbimportdialog.h"

#include "controls/choicegroup.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/masters/pricebooks/fullboxadvance.h"
#include "features/masters/pricebooks/kbimport.h"
#include "features/masters/pricebooks/pricebooksettingsfile.h"
#include "platform/ui/beep.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

constexpr int kBoxLength = 2;
// Index of the last classification box, the only box without the digit filter and the focus
// advance.
constexpr int kClassificationEnd = 7;
// Box order: the start key's three parts, the end key's three parts, then the first and last
// classification.
constexpr const char* kBoxNames[] = {"eS1", "eS2", "eS3", "eE1", "eE2", "eE3", "eH1", "eH2"};

PriceBookDialogKind kbKind()
{
    return {"FrLoadKB", u"建設物価ﾃﾞｰﾀ入力"_s,
        u"新規追加用変換テーブル　建設物価コード→分類コード"_s, u"建設物価コード (大-中-小)"_s,
        u"建設物価コード"_s, formats::kKBSettingsFile, formats::kKBTableCells,
        QString::fromUtf8(kKBRejectedFile),
        u"ﾃｷｽﾄ ﾌｧｲﾙ (*.txt; *.csv; *.dat)|*.txt; *csv; *dat|全てのﾌｧｲﾙ (*.*)|*.*"_s, true};
}

/// The six-digit code of three two-digit boxes.
int codeOf(const QLineEdit* big, const QLineEdit* middle, const QLineEdit* small)
{
    // For example, boxes 12, 34 and 05 give 123405; a one-digit box such as 5 counts as 05.
    return big->text().toInt() * 10000 + middle->text().toInt() * 100 + small->text().toInt();
}

QString dashed(int code)
{
    // Pads to six digits, so 12345 shows as 01-23-45.
    const QString digits = u"%1"_s.arg(code, 6, 10, QLatin1Char('0'));
    return digits.left(2) + u'-' + digits.mid(2, 2) + u'-' + digits.mid(4, 2);
}

} // namespace

KBImportDialog::KBImportDialog(PriceBookDialogSetup setup, QWidget* owner)
    : PriceBookImportDialog(std::move(setup), kbKind(), owner)
{
    fileKind_ = new controls::ChoiceGroup(u"RgKind"_s, u"ファイルの種類"_s,
        {u"CSV"_s, u"固定長ﾚｺｰﾄﾞ"_s}, {u"0"_s, u"1"_s}, this);
    addCountLabel("LbRead", u"読込件数"_s);
    addCountLabel("LbUpd", u"更新件数"_s);
    addCountLabel("LbAdd", u"追加件数"_s);
    addCountLabel("LbRej", u"未処理件数"_s);
    build();
}

QLayout* KBImportDialog::keyBoxes()
{
    const controls::FormBuilder form(this);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        QLineEdit* box = form.make<QLineEdit>(kBoxNames[i]);
        box->setMaxLength(kBoxLength);
        if (i != kClassificationEnd) {
            controls::DigitKeyFilter::install(*box, kBoxLength);
            AdvanceWhenFull(*box);
        }
        boxes_[i] = box;
    }
    return form.row({boxes_[0], u"-"_s, boxes_[1], u"-"_s, boxes_[2], u"～"_s, boxes_[3], u"-"_s,
        boxes_[4], u"-"_s, boxes_[5], u"→"_s, boxes_[6], u"～"_s, boxes_[7]});
}

bool KBImportDialog::fillRow(QStringList& row)
{
    for (QLineEdit* box : boxes_) {
        // Any empty box beeps, takes the focus and leaves the row unchanged.
        if (box->text().isEmpty()) {
            ui::Beep::sound();
            box->setFocus();
            return false;
        }
    }
    const int start = codeOf(boxes_[0], boxes_[1], boxes_[2]);
    const int end = codeOf(boxes_[3], boxes_[4], boxes_[5]);
    const QString first = boxes_[6]->text();
    const QString last = boxes_[7]->text();
    // Cells 1 to 3 are display text; cells 4 and 5 are the zero-padded six-digit keys that
    // ConversionRowsOf reads as whole numbers; cells 6 and 7 hold the classifications as typed;
    // cell 0 is left as it is.
    row[1] = dashed(start) + u" ～ "_s + dashed(end);
    row[2] = u"→"_s;
    row[3] = first + u" ～ "_s + last;
    row[4] = u"%1"_s.arg(start, 6, 10, QLatin1Char('0'));
    row[5] = u"%1"_s.arg(end, 6, 10, QLatin1Char('0'));
    row[6] = first;
    row[7] = last;
    return true;
}

void KBImportDialog::showRow(const QStringList& row)
{
    for (int i = 0; i < 3; ++i) {
        // Splits each stored six-digit key back into two-digit parts; a shorter or missing cell
        // leaves the later boxes empty.
        boxes_[size_t(i)]->setText(row.value(4).mid(i * 2, 2));
        boxes_[size_t(i + 3)]->setText(row.value(5).mid(i * 2, 2));
    }
    boxes_[6]->setText(row.value(6));
    boxes_[7]->setText(row.value(7));
}

void KBImportDialog::clearBoxes()
{
    for (QLineEdit* box : boxes_)
        box->clear();
    boxes_[0]->setFocus();
}

void KBImportDialog::fileChosen(const QString& file)
{
    PriceBookImportDialog::fileChosen(file);
    // The file kind follows the chosen file's name: index 0 (CSV) for a CSV name, otherwise 1
    // (fixed length).
    fileKind_->setItemIndex(IsCsvFileName(file) ? 0 : 1);
}

PriceBookCounts KBImportDialog::runImport(const PriceBookProgress& progress)
{
    // The target is the setup's items session and work folder; the options come from the dialog's
    // settings through KBOptionsOf.
    return ImportKB({setup().items, setup().workFolder}, inputFile(), KBOptionsOf(settings()), progress);
}

} // namespace rova::masters
