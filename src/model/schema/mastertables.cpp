// The shared masters of the masters folder. Ranges and required flags are
// checked by the data layer before a row is posted; labels are the column
// titles the master dialogs and the data layer's messages show.

#include "model/schema/fieldspec.h"
#include "model/schema/tabledefinitions.h"
#include "model/schema/tablenames.h"

namespace rova::model::schema {

namespace {

// Customer code 1 to 9999 is the key. Index ix2 orders customers by group and then by code, so a
// group's customers can be walked in code order.
db::TableDef customers()
{
    return table(kCustomersTable,
        {
            int32("fTeiCD").required().range(1, 9999).label("コード"),
            text("fTei1", 64).label("提出先上段"), text("fTei2", 64).label("提出先下段"),
            text("fAdd1", 64).label("住所１"), text("fAdd2", 64).label("住所２"),
            text("fTel1", 15).label("電話１"), text("fTel2", 15).label("電話２"),
            text("fYubin", 8).label("郵便番号"), int32("fTRitsu").range(0, 300).label("単価率"),
            int16("fHasu").range(1, 3).label("端数処理"),
            int32("fPNo").range(0, 255).label("印刷表題No"),
            int16("fCD2").range(0, 999).label("グループ"), // customer group
        },
        {primaryKey("fTeiCD"), secondary("ix2", "fCD2;fTeiCD")});
}

// Company code 1 to 999, required.
db::TableDef ownCompanies()
{
    return table(kOwnCompaniesTable,
        {
            int16("fCD").required().range(1, 999).label("コード"), // a key is never empty
            text("fMei1", 32).label("社名"),
            text("fMei2", 32).label("名称２"),
            text("fMei3", 32).label("名称３"),
            text("fAdd1", 32).label("住所１"),
            text("fAdd2", 32).label("住所２"),
            text("fTel1", 15).label("電話番号"),
            text("fTel2", 15).label("FAX番号"),
            text("fYubin", 8).label("郵便番号"),
            text("fMail", 32).label("メールアドレス"),
            text("fURL", 128).label("URL"),
        },
        {primaryKey("fCD")});
}

// Two formulas, one for the unit price and one for the cost. Each has its own rounding digit count
// from 0 to 9.
db::TableDef compoundFormulas()
{
    return table(kCompoundFormulasTable,
        {
            int16("fCD").required().range(1, 9999).label("ｺｰﾄﾞ"),
            text("fMei", 20).label("名称"),
            text("fSiki1", 50).label("複合単価計算式"),
            text("fSiki2", 50).label("複合原価計算式"),
            int16("fMaru1").range(0, 9).label("ﾏﾙﾒ桁"),
            int16("fMaru2").range(0, 9).label("ﾏﾙﾒ桁"),
        },
        {primaryKey("fCD")});
}

// Keyed by item kind (100 to 9999) and item number (1001 to 90999). fSyuTai, from 1 to 3, selects
// how the start and end kind and the two item-number ranges are used. fKeiKu is required and also
// runs from 1 to 3.
db::TableDef calculationFormulas()
{
    return table(kCalcFormulasTable,
        {
            int16("fCD1").required().range(100, 9999).label("品 種"),
            int32("fCD2").required().range(1001, 90999).label("品 番"),
            text("fMei", 14).label("名  称"),
            int16("fSyuTai").required().range(1, 3).label("範 囲"),
            int16("fHSyuS").range(100, 9999).label("開始品種"),
            int16("fHSyuE").range(100, 9999).label("終了品種"),
            int32("fHinS1").range(1001, 90999).label("開始品番１"),
            int32("fHinE1").range(1001, 90999).label("終了品番１"),
            int32("fHinS2").range(1001, 90999).label("開始品番２"),
            int32("fHinE2").range(1001, 90999).label("終了品番２"),
            text("fSiki1", 26).label("単価計算式"),
            int16("fMaru1").range(0, 9).label("桁"),
            text("fSiki2", 26).label("原価計算式"),
            int16("fMaru2").range(0, 9).label("桁"),
            int16("fKeiKu").required().range(1, 3).label("ｵｰﾄ"),
        },
        {primaryKey("fCD1;fCD2")});
}

// Kind code 1 to 9999. fFTanCD and fHokyu carry no range, so any value passes the data layer's
// checks.
db::TableDef itemKinds()
{
    return table(kItemKindsTable,
        {
            int16("fCD").required().range(1, 9999).label("コード"),
            text("fMei", 30).label("名称"),
            int16("fRi1").range(0, 999).label("率１"),
            int16("fRi2").range(0, 999).label("率２"),
            int16("fFTanCD").label("式Ｎｏ"), // compound formula of the kind
            text("fKakeMei1", 32).label("歩掛名称１"),
            text("fKakeMei2", 32).label("歩掛名称２"),
            text("fKakeMei3", 32).label("歩掛名称３"),
            text("fKakeMei4", 32).label("歩掛名称４"),
            text("fKakeMei5", 32).label("歩掛名称５"),
            float64("fHokyu").label("補給率"),
        },
        {primaryKey("fCD")});
}

// Each row holds a name and six ten-character captions.
db::TableDef conditionNames()
{
    return table(kConditionNamesTable,
        {
            int16("fCD").required().range(1, 9999).label("コード"),
            text("fMei", 20).label("名称"),
            text("fMei1", 10).label("5. 工事名"), // captions copied to fJyo1..fJyo6
            text("fMei2", 10).label("6. 工事場所"),
            text("fMei3", 10).label("7. 有効期限"),
            text("fMei4", 10).label("8. 備考"),
            text("fMei5", 10).label("9. 概要"),
            text("fMei6", 10).label("10. 支払条件"),
        },
        {primaryKey("fCD")});
}

// Code 1 to 99. The fresh-installation seed adds headers 98 and 99 for the automatic detail print.
// The caption widths bound what the seed can store there: fGyoM holds 3 characters, enough for its
// "No".
db::TableDef printHeaders()
{
    return table(kPrintHeadersTable,
        {
            int16("fCD").required().range(1, 99).label("ｺｰﾄﾞ"),
            text("fMei", 20).label("名 称"),
            text("fHinM", 64).label("品 名 欄"),
            text("fSuM", 6).label("数量欄"),
            text("fTaniM", 4).label("単位欄"),
            text("fTanM", 12).label("単価欄"),
            text("fKinM", 12).label("金額欄"),
            text("fBiM", 30).label("備 考 欄"),
            text("fHBanM", 16).label("品番欄"),
            text("fGyoM", 3).label("行欄"),
            text("fHyoM", 12).label("印刷表題"),
            text("fMoji1", 30).label("次葉繰越文字"),
            text("fMoji2", 30).label("合計文字"),
            text("fImgM", 12).label("画像欄"),
            text("fYMDM", 12).label("日付欄"),
            text("fKaMeiM", 30).label("歩掛名称欄"),
            text("fHin2M", 30).label("品名２欄"),
            text("fHin3M", 30).label("品名３欄"),
            text("fURLM", 30).label("URL欄"),
            text("fExpCD1M", 30).label("外部コード１欄"),
            text("fExpCD2M", 30).label("外部コード２欄"),
            text("fBi2M", 30).label("備考２欄"),
            text("fTeiTanM", 12).label("定価欄"),
            text("fTeiKinM", 12).label("定価金額欄"),
        },
        {primaryKey("fCD")});
}

/// The simple masters: a code key and one text column.
db::TableDef codeAndText(const char* fileName, FieldSpec key, FieldSpec name)
{
    // The primary key is built from key.name(), so the key's own spec decides the key column.
    return table(fileName, {key, name}, {primaryKey(key.name())});
}

} // namespace

// This list order is the creation order inside the masters folder. The simple masters differ only
// in key type, range and text width. Customer groups alone accept code 0, while the others start
// at 1. Units run from 1 to 40, and the seed fills codes 1 to 20. Detail remarks are 30 characters
// wide, matching a detail line's fBikou. General remarks are 64 characters wide, matching the
// estimate header's fBikou.
QList<db::TableDef> masterTableDefs()
{
    return {
        customers(),
        codeAndText(kCustomerGroupsTable, int16("fCD").required().range(0, 999).label("コード"),
            text("fMei", 64).label("名称")),
        codeAndText(kPersonsTable, int32("fTanCD").required().range(1, 999).label("コード"),
            text("fTMei", 20).label("担当者名")),
        codeAndText(kRemarksTable, int16("fBikCD").required().range(1, 999).label("コード"),
            text("fBikou", 64).label("備考")),
        codeAndText(kDetailRemarksTable, int16("fBikCD").required().range(1, 999).label("コード"),
            text("fBikou", 30).label("備考")),
        codeAndText(kUnitsTable, int16("fCode").required().range(1, 40).label("コード"),
            text("fMei", 4).label("単位")),
        codeAndText(kConstructionItemNamesTable,
            int16("fCD").required().range(1, 999).label("コード"),
            text("fMei", 64).label("工事項目名")),
        compoundFormulas(),
        calculationFormulas(),
        itemKinds(),
        conditionNames(),
        printHeaders(),
        codeAndText(kSuppliersTable, int16("fCD").required().range(1, 999).label("コード"),
            text("fMei", 64).label("名称")),
        ownCompanies(),
    };
}

} // namespace rova::model::schema
