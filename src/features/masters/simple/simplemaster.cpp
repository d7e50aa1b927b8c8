/*
 * Builds the descriptions of the simple masters, each a code column followed by text columns over
 * one table, which SimpleMasterDialog turns into a dialog. Each factory names only what differs
 * from the SimpleMaster defaults: the count above the grid, centring on the screen, a fixed size,
 * the close caption and no forced code. The code columns close the input method and the text
 * columns open it in hiragana.
 */
#include "features/masters/simple/simplemaster.h"

#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"

namespace rova::masters::simple_masters {

namespace {

using namespace Qt::StringLiterals;
using controls::MasterColumn;
using model::schema::kMastersAlias;
using ui::ImeMode;

/// The code column of every simple master: 40 pixels, input method off.
MasterColumn codeColumn(const char* field, const QString& hint)
{
    return {field, 40, hint, ImeMode::Closed};
}

// A text column has the width each master gives it and opens the input method in hiragana mode.
MasterColumn textColumn(const char* field, int width, const QString& hint)
{
    return {field, width, hint, ImeMode::Hiragana};
}

} // namespace

SimpleMaster constructionItemNames()
{
    // Construction item names appear in code guide list 3 and keep every other setting at its
    // default.
    return {.formName = "FrmKom",
        .caption = u"工事項目名設定"_s,
        .alias = kMastersAlias,
        .table = model::schema::kConstructionItemNamesTable,
        .columns = {codeColumn(fld::fCD, u"工事項目 ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s),
            textColumn(fld::fMei, 420, u"項目名称（３２文字以内）"_s)},
        .guideKind = 3};
}

SimpleMaster remarks(int mode)
{
    // Only mode 1 selects the detail remarks; 0, 2 or any other value gives the plain remarks.
    const bool detail = mode == 1;
    // Compared with the plain remarks, the detail remarks get a narrower name column (220 against
    // 420 pixels) and no guide kind, so no code guide is shown again after the dialog closes. Both
    // variants show the count in the status panel.
    return {.formName = "FrmBco",
        .caption = detail ? u"明細備考設定"_s : u"備考設定"_s,
        .alias = kMastersAlias,
        .table = detail ? model::schema::kDetailRemarksTable : model::schema::kRemarksTable,
        .columns = {codeColumn(fld::fBikCD, u"備考 ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s),
            textColumn(fld::fBikou, detail ? 220 : 420,
                detail ? u"備考名称（１５文字以内）"_s : u"備考名称（３２文字以内）"_s)},
        .countPlace = CountPlace::StatusPanel,
        .guideKind = detail ? std::nullopt : std::optional<int>(2)};
}

SimpleMaster units()
{
    // The 60-pixel name column gives a summed width of 60 + 40 + 60 = 160, so the dialog takes the
    // 460-pixel minimum.
    return {.formName = "FrmTani",
        .caption = u"単位設定"_s,
        .alias = kMastersAlias,
        .table = model::schema::kUnitsTable,
        .columns = {codeColumn(fld::fCode, u"単位 ｺｰﾄﾞ番号（１～４０ 重複はできません。）"_s),
            textColumn(fld::fMei, 60, u"単位入力（２文字以内）"_s)},
        .guideKind = 4};
}

SimpleMaster persons()
{
    return {.formName = "FrmTnt",
        .caption = u"担当者設定"_s,
        .alias = kMastersAlias,
        .table = model::schema::kPersonsTable,
        .columns
        = {codeColumn(fld::fTanCD, u"担当者 ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s),
            textColumn(fld::fTMei, 160, u"名前（１０文字以内）"_s)},
        .guideKind = 1};
}

SimpleMaster suppliers()
{
    // Suppliers must have a code even where the table would allow it to be empty, and their close
    // caption carries an accelerator.
    return {.formName = "FrmHat",
        .caption = u"発注先設定"_s,
        .alias = kMastersAlias,
        .table = model::schema::kSuppliersTable,
        .columns = {codeColumn(fld::fCD, u"発注先 ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s),
            textColumn(fld::fMei, 420, u"発注先名称（３２文字以内）"_s)},
        .guideKind = 7,
        .closeCaption = u"閉じる(&C)"_s,
        .codeRequired = true};
}

SimpleMaster ownCompanies()
{
    // The code column is written out at 50 pixels instead of using codeColumn's 40. The mail and
    // URL columns take MasterColumn's default input mode. Because the master is sizeable, it opens
    // at 760 by 420 rather than at its summed width, which would be 60 + 1770 = 1830.
    return {.formName = "FrmSya",
        .caption = u"自社名設定"_s,
        .alias = kMastersAlias,
        .table = model::schema::kOwnCompaniesTable,
        .columns
        = {{fld::fCD, 50, u"自社名 ｺｰﾄﾞ番号（数字３桁以内 重複はできません。）"_s, ImeMode::Closed},
            textColumn(fld::fMei1, 200, u"社名入力（全角１６文字以内）"_s),
            textColumn(fld::fMei2, 200, u"名称２入力（全角１６文字以内）"_s),
            textColumn(fld::fMei3, 200, u"名称３入力（全角１６文字以内）"_s),
            textColumn(fld::fAdd1, 200, u"住所１入力（全角１６文字以内）"_s),
            textColumn(fld::fAdd2, 200, u"住所２入力（全角１６文字以内）"_s),
            {fld::fTel1, 100, u"電話番号（半角１５文字以内）"_s, ImeMode::Closed},
            {fld::fTel2, 100, u"FAX番号（半角１５文字以内）"_s, ImeMode::Closed},
            {fld::fYubin, 70, u"郵便番号（半角８文字以内）"_s, ImeMode::Closed},
            {fld::fMail, 200, u"メールアドレス（半角３２文字以内）"_s},
            {fld::fURL, 250, u"ＵＲＬ（半角１２８文字以内）"_s}},
        .countPlace = CountPlace::StatusPanel,
        .guideKind = 6,
        .closeCaption = u"閉じる(&C)"_s,
        .sizeable = true,
        .buttonsBelowGrid = true,
        .codeRequired = true};
}

SimpleMaster priceBookUnits()
{
    // Price-book units live under the work alias, not the masters alias, have no guide kind, and
    // centre on the owner instead of the screen.
    return {.formName = "FrTaniKB",
        .caption = u"建設物価単位設定"_s,
        .alias = model::schema::kWorkAlias,
        .table = model::schema::kPriceBookUnitsTable,
        .columns = {codeColumn(fld::fCD, u"単位 ｺｰﾄﾞ番号（１～９９ 重複はできません。）"_s),
            textColumn(fld::fTan, 60, u"単位入力（２文字以内）"_s)},
        .centring = Centring::Owner};
}

} // namespace rova::masters::simple_masters
