/*
 * Sets up the auto-calculated items' formula dialog, whose six range columns depend on each row's
 * range mode. The constructor hooks field, table and grid events. A mode change updates which
 * fields are required and clears the ranges, a scroll or cancel works out the required fields
 * again, and posting checks that the ranges are in order. The grid refuses edits in range columns
 * outside code mode and skips over them. lastKey_ carries the last key pressed from onKeyDown to
 * onColEnter to choose the skip direction. Each refusal shows a message, selects the offending
 * column and throws Abort.
 */
#include "features/masters/formulas/calcformuladialog.h"

#include "controls/recordgrid.h"
#include "features/masters/simple/picktexts.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;
using controls::MasterColumn;
using ui::ImeMode;

/// The six fields of the range of a formula of range mode 1 (grid columns 4 to 9); the first
/// four are required in that mode.
const char* const kRangeFields[]
    = {fld::fHSyuS, fld::fHSyuE, fld::fHinS1, fld::fHinE1, fld::fHinS2, fld::fHinE2};

MasterColumn numberColumn(
    const char* field, int width, const QString& hint, const QStringList& pickList = {})
{
    // Number columns open with the input method closed.
    return {field, width, hint, ImeMode::Closed, pickList};
}

QStringList rangeModeTexts()
{
    // Each pick text begins with the number the field stores.
    return {u"1 ｺｰﾄﾞ"_s, u"2 材料"_s, u"3 経費"_s};
}

QStringList recalculationTexts()
{
    return {u"1 再計算しない"_s, u"2 再計算する"_s, u"3 自動計算"_s};
}

std::vector<MasterColumn> columns()
{
    const QString firstItem = u"計算対照範囲の 開始 品名ｺｰﾄﾞ番号 入力"_s;
    const QString lastItem = u"計算対照範囲の 終了 品名ｺｰﾄﾞ番号 入力"_s;
    return {
        numberColumn(fld::fCD1, 45, u"品種ｺｰﾄﾞ番号(100-9999)入力"_s),
        numberColumn(fld::fCD2, 55, u"品名ｺｰﾄﾞ番号(1001-90999)入力"_s),
        {fld::fMei, 110, u"計算式名称 入力（全角７文字以内）"_s, ImeMode::Hiragana},
        numberColumn(fld::fSyuTai, 60,
            u"計算範囲の設定: 1...ｺｰﾄﾞ範囲/ 2...材料/ 3...経費（労務費含む）"_s, rangeModeTexts()),
        numberColumn(fld::fHSyuS, 55, u"計算対照範囲の 開始 品種ｺｰﾄﾞ番号 入力"_s),
        numberColumn(fld::fHSyuE, 55, u"計算対照範囲の 終了 品種ｺｰﾄﾞ番号 入力"_s),
        numberColumn(fld::fHinS1, 65, firstItem),
        numberColumn(fld::fHinE1, 65, lastItem),
        numberColumn(fld::fHinS2, 65, firstItem),
        numberColumn(fld::fHinE2, 65, lastItem),
        numberColumn(fld::fSiki1, 170, u"単価計算式 入力（半角２６文字以内）"_s),
        numberColumn(fld::fMaru1, 25,
            u"単価 四捨五入桁 入力（整数値は「0」/ 未入力の時は初期設定に従う）"_s),
        numberColumn(fld::fSiki2, 170, u"原価 計算式 入力（半角２６文字以内）"_s),
        numberColumn(fld::fMaru2, 25,
            u"原価 四捨五入桁 入力（整数値は「0」/ 未入力の時は初期設定に従う）"_s),
        numberColumn(fld::fKeiKu, 95,
            u"再計算時の処理 1...再計算しない/ 2...再計算する/ 3...自動計算"_s,
            recalculationTexts()),
    };
}

std::vector<LegendEntry> legendEntries()
{
    return {{u"A"_s, u"マスター単価"_s}, {u"B"_s, u"マスター原価"_s}, {u"V"_s, u"マスター定価"_s},
        {u"C"_s, u"マスター歩掛１"_s}, {u"D"_s, u"マスター歩掛２"_s}, {u"Q"_s, u"マスター歩掛３"_s},
        {u"R"_s, u"マスター歩掛４"_s}, {u"S"_s, u"マスター歩掛５"_s}, {u"T"_s, u"選択歩掛"_s},
        {u"E"_s, u"労務単価 Ａ"_s}, {u"F"_s, u"労務単価 Ｂ"_s}, {u"G"_s, u"労務単価 Ｃ"_s},
        {u"H"_s, u"労務単価 Ｄ"_s}, {u"I"_s, u"労務単価 Ｅ"_s}, {u"J"_s, u"単 価 率"_s},
        {u"-"_s, u"以下設定範囲内"_s}, {u"K"_s, u"見積金額計"_s}, {u"L"_s, u"見積原価計"_s},
        {u"M"_s, u"歩掛計（見積数）"_s}, {u"N"_s, u"歩掛計（原価数）"_s},
        {u"O"_s, u"数量計（見積数）"_s}, {u"P"_s, u"数量計（原価数）"_s}};
}

bool isRangeField(const db::Field* field)
{
    // A column without a field is not a range field.
    if (!field)
        return false;
    for (const char* name : kRangeFields) {
        // Names are compared through fld::sameField, not by pointer.
        if (fld::sameField(field->fieldName(), name))
            return true;
    }
    return false;
}

} // namespace

CalcFormulaDialog::CalcFormulaDialog(db::Session& masters, QWidget* owner)
    : FormulaDialog(masters, model::schema::kCalcFormulasTable, "FrmKis2", u"自動計算品番設定"_s,
        columns(), FormulaKind::Item, legendEntries(), owner)
{
    db::Table& formulas = table();
    ShowAsPickTexts(formulas.field(fld::fSyuTai), rangeModeTexts());
    ShowAsPickTexts(formulas.field(fld::fKeiKu), recalculationTexts());
    // Setting the mode updates which range fields are required and may clear them.
    formulas.field(fld::fSyuTai).events().onChange = [this](db::Field&) { rangeModeSet(); };
    // A cancelled new row leaves the row before it current without a scroll: its own mode
    // decides again.
    formulas.events().afterScroll = [this](db::DataSet&) { requireRanges(codeRange()); };
    formulas.events().afterCancel = [this](db::Table&) { requireRanges(codeRange()); };
    formulas.events().beforePost = [this](db::Table&) { checkRanges(); };
    // Sets the required range fields for the row that is current when the dialog opens.
    requireRanges(codeRange());

    ui::DataGridEvents& gridEvents = grid().events();
    gridEvents.cellEditable = [this](const ui::DataGrid& g, int column) {
        const auto& columns = g.columns();
        // A column index outside the grid's columns, or a non-range column, is editable. A range
        // column is editable only while the row is in code mode.
        return column < 0 || size_t(column) >= columns.size()
            || !isRangeField(table().findField(columns[size_t(column)].fieldName)) || codeRange();
    };
    gridEvents.onKeyDown
        = [this](ui::DataGrid&, int& key, Qt::KeyboardModifiers) { lastKey_ = key; };
    // The previous onColEnter handler is captured by value and runs first, so its hint still
    // shows.
    gridEvents.onColEnter = [this, showHint = gridEvents.onColEnter](ui::DataGrid& g) {
        if (showHint)
            showHint(g);
        if (isRangeField(g.selectedField()) && !codeRange())
            skipRangeColumn();
    };
}

/// Range mode 1, or a row without a mode yet.
bool CalcFormulaDialog::codeRange()
{
    const db::Field& mode = table().field(fld::fSyuTai);
    // Null, 0 and 1 all count as code mode; 2 and 3 do not.
    return mode.isNull() || mode.asInteger() <= 1;
}

void CalcFormulaDialog::rangeModeSet()
{
    const bool byCode = codeRange();
    requireRanges(byCode);
    // In mode 2 or 3 all six range fields are cleared, including the optional second item range.
    if (byCode)
        return;
    for (const char* name : kRangeFields)
        table().field(name).clear();
}

void CalcFormulaDialog::requireRanges(bool required)
{
    // Only the kind range and the first item range are required; the second item range stays
    // optional.
    for (const char* name : {fld::fHSyuS, fld::fHSyuE, fld::fHinS1, fld::fHinE1})
        table().field(name).setRequired(required);
}

void CalcFormulaDialog::checkRanges()
{
    if (!codeRange())
        return;
    const auto value = [this](const char* name) { return table().field(name).asInteger(); };
    // For example, a kind start of 200 and a kind end of 150 refuses on the start field. Because
    // refuse throws, only the first failing check is reported.
    if (value(fld::fHSyuE) < value(fld::fHSyuS))
        refuse(u"\r\n品種範囲の誤り"_s, false, fld::fHSyuS);
    if (value(fld::fHinE1) < value(fld::fHinS1))
        refuse(u"\r\n品番１範囲の誤り"_s, false, fld::fHinS1);
    if (value(fld::fHinE2) < value(fld::fHinS2))
        refuse(u"\r\n品番２範囲の誤り"_s, false, fld::fHinS2);
    // An end without a start in the second item range gives a warning, not an error.
    if (!table().field(fld::fHinE2).isNull() && table().field(fld::fHinS2).isNull())
        refuse(u"\r\n開始品番２を入力してください"_s, true, fld::fHinS2);
}

void CalcFormulaDialog::refuse(const QString& message, bool warning, const char* field)
{
    if (warning)
        ui::Messages::warning(message);
    else
        ui::Messages::error(message);
    // Selects the grid column of the offending field and returns focus to the grid.
    grid().setSelectedIndex(columnOf(field));
    grid().setFocus();
    // refuse never returns; the Abort leaves through the beforePost handler.
    throw Abort();
}

// The cursor passes over a range column of a row without ranges: on to the left when it came
// with the left arrow (or Shift+Tab), else on to the right.
void CalcFormulaDialog::skipRangeColumn()
{
    // The left arrow or Backtab moves the cursor on to the left; any other key moves it to the
    // right. The key is posted, not sent, so the move happens after the column entry has finished,
    // and Qt takes ownership of the event.
    const bool leftwards = lastKey_ == Qt::Key_Left || lastKey_ == Qt::Key_Backtab;
    QCoreApplication::postEvent(&grid(),
        new QKeyEvent(QEvent::KeyPress, leftwards ? Qt::Key_Backtab : Qt::Key_Tab,
            leftwards ? Qt::ShiftModifier : Qt::NoModifier, leftwards ? QString() : u"\t"_s));
}

} // namespace rova::masters
