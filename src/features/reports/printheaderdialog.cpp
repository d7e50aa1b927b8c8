/*
 * Sets up the generic master-table dialog for the print-header table. It supplies the grid's
 * columns with widths and hint texts, three pick buttons, the pick action and a rule that refuses
 * to delete codes 98 and 99. Pick mode is entered through pickFor, which choose reaches through
 * pick<PrintHeaderDialog> once it has placed the work-item table on the requested record. In pick
 * mode storeHeader writes a header code into the work item that workItems_ points to, posts it and
 * accepts the dialog. choose returns false without opening anything when the work item is not
 * found.
 */
#include "features/reports/printheaderdialog.h"

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"

namespace rova::reports {

namespace {

using controls::MasterColumn;

/// The grid's columns: the table's order, except that the picture column comes before the foot
/// texts.
std::vector<MasterColumn> columns()
{
    // Each entry gives the field, its column width and the hint text for that column.
    return {
        {fld::fCD, 40, QStringLiteral("ｺｰﾄﾞ番号（数字２桁以内 重複はできません。）")},
        {fld::fMei, 100, QStringLiteral("名称 入力（全角１０文字以内）")},
        {fld::fHinM, 180, QStringLiteral("品名欄 入力（全角３２文字以内）")},
        {fld::fSuM, 50, QStringLiteral("数量欄 入力（全角３文字以内）")},
        {fld::fTaniM, 40, QStringLiteral("単位欄 入力（全角２文字以内）")},
        {fld::fTanM, 70, QStringLiteral("単価欄 入力（全角６文字以内）")},
        {fld::fKinM, 70, QStringLiteral("金額欄 入力（全角６文字以内）")},
        {fld::fBiM, 120, QStringLiteral("備考欄 入力（全角１５文字以内）")},
        {fld::fHBanM, 80, QStringLiteral("品番欄 入力（全角８文字以内）")},
        {fld::fGyoM, 40, QStringLiteral("行番号欄 入力（半角３文字以内）")},
        {fld::fHyoM, 70, QStringLiteral("印刷表題 入力（全角６文字以内）")},
        {fld::fImgM, 70, QStringLiteral("画像欄 入力（全角６文字以内）")},
        {fld::fMoji1, 120, QStringLiteral("次葉繰越文字 入力（全角１５文字以内）")},
        {fld::fMoji2, 120, QStringLiteral("合計文字 入力（全角１５文字以内）")},
        {fld::fYMDM, 70, QStringLiteral("日付欄 入力（全角６文字以内）")},
        {fld::fKaMeiM, 120, QStringLiteral("歩掛名称欄 入力（全角１５文字以内）")},
        {fld::fHin2M, 120, QStringLiteral("品名２欄 入力（全角１５文字以内）")},
        {fld::fHin3M, 120, QStringLiteral("品名３欄 入力（全角１５文字以内）")},
        {fld::fURLM, 120, QStringLiteral("ＵＲＬ欄 入力（全角１５文字以内）")},
        {fld::fExpCD1M, 120, QStringLiteral("外部コード１欄 入力（全角１５文字以内）")},
        {fld::fExpCD2M, 120, QStringLiteral("外部コード２欄 入力（全角１５文字以内）")},
        {fld::fBi2M, 120, QStringLiteral("備考２欄 入力（全角１５文字以内）")},
        {fld::fTeiTanM, 70, QStringLiteral("定価欄 入力（全角６文字以内）")},
        {fld::fTeiKinM, 70, QStringLiteral("定価金額欄 入力（全角６文字以内）")},
    };
}

} // namespace

PrintHeaderDialog::PrintHeaderDialog(db::Session& masters, QWidget* owner)
    : MasterTableDialog(masters, QString::fromLatin1(model::schema::kMastersAlias),
        QString::fromLatin1(model::schema::kPrintHeadersTable), "FrmPrh",
        QStringLiteral("明細印刷ﾍｯﾀﾞ設定"), columns(), owner)
{
    // OK and 自動 both go through storeHeader. Only the flag differs.
    addPickButton("BtnOk", QStringLiteral("OK"), [this] { storeHeader(false); });
    addPickButton("BtnCan", QStringLiteral("ｷｬﾝｾﾙ"), [this] { reject(); });
    addPickButton("BtnAuto", QStringLiteral("自動"), [this] { storeHeader(true); });
    // The pick action does the same as OK.
    setPickAction([this] { storeHeader(false); });
    // Returning a message refuses the delete and nullopt allows it. Only codes 98 and 99 get a
    // message, and it begins with a CR LF.
    setDeleteRefusal([](db::Table& headers) -> std::optional<QString> {
        const int code = headers.field(fld::fCD).asInteger();
        if (code != 98 && code != 99)
            return std::nullopt;
        return QStringLiteral("\r\nｺｰﾄﾞ %1はｼｽﾃﾑで使用されています。削除できません。").arg(code);
    });
}

void PrintHeaderDialog::pickFor(db::Table& workItems)
{
    workItems_ = &workItems;
    setPickMode(QStringLiteral("明細印刷ﾍｯﾀﾞ選択"));
}

void PrintHeaderDialog::storeHeader(bool automatic)
{
    // Nothing is written outside pick mode, when workItems_ is still null. OK also needs at least
    // one header record, but 自動 works on an empty table.
    if (!workItems_ || (!automatic && table().recordCount() == 0))
        return;
    // 自動 stores code 0. OK stores the code of the header record the table currently stands on.
    const int code = automatic ? 0 : table().field(fld::fCD).asInteger();
    // The work item is put into edit, its fPNo set and the record posted before the dialog
    // accepts.
    workItems_->edit();
    workItems_->field(fld::fPNo).setAsInteger(code);
    workItems_->post();
    accept();
}

bool PrintHeaderDialog::choose(
    db::Session& masters, db::Table& workItems, const QString& key, int workItem, QWidget* owner)
{
    // The index name is cleared before the lookup by the pair {key, workItem}.
    workItems.setIndexName(QString());
    if (!workItems.findKey({key, workItem}))
        return false;
    return pick<PrintHeaderDialog>(masters, workItems, owner);
}

} // namespace rova::reports
