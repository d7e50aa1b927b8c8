/*
 * Defines the items grid's built-in columns in one table, from which builtIn makes grid columns
 * and guide and isTextColumn answer by field. Fields compare through fld::sameField. The same
 * widths are the column chooser's defaults, which ColumnChoice looks up by field, so the table's
 * order need not follow the chooser's. Price rows also give their columns a least width from their
 * figure kind.
 */
#include "features/masters/items/itemgridcolumns.h"

#include "model/largestfigures.h"
#include "model/schema/fieldnames.h"

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

/// 64, wider where the largest price needs it.
const int kPriceWidth = model::figureColumnWidth(64, model::FigureKind::Price);

// One row of the table, turned into a ui::GridColumn by builtIn.
struct BuiltInColumn {
    const char* field;
    const char* title; ///< empty: the field's caption
    int width;
    ui::ImeMode ime;
    // The text that guide returns for the field.
    const char* guide;
    model::FigureKind figure = model::FigureKind::None;
};

// Widths in the layouts' pixels (ui::ColumnWidthScale), also the column chooser's defaults. The
// prices are as wide as the largest price of an estimate needs (model::figureColumnWidth), and a
// kept layout's narrower price column is raised to it (GridColumn::leastWidth).
const BuiltInColumn kColumns[] = {
    {fld::fCD, "", 46, ui::ImeMode::Closed, "コード番号入力"},
    {fld::fHinban, "", 100, ui::ImeMode::Closed, "品番 入力（半角６４文字以内）"},
    {fld::fMei, "品  名", 364, ui::ImeMode::Hiragana, "品名 入力（４０文字以内）"},
    {fld::fTani, "", 40, ui::ImeMode::Closed, "単位入力／Ｆ１ 単位選択"},
    {fld::fTanka, "単 価", kPriceWidth, ui::ImeMode::Closed, "単価 入力", model::FigureKind::Price},
    {fld::fGenka, "原 価", kPriceWidth, ui::ImeMode::Closed, "原価 入力", model::FigureKind::Price},
    {fld::fKake1, "", 50, ui::ImeMode::Closed, "歩掛１ 入力"},
    {fld::fKake2, "", 50, ui::ImeMode::Closed, "歩掛２ 入力"},
    {fld::fKake3, "", 50, ui::ImeMode::Closed, "歩掛３ 入力"},
    {fld::fKake4, "", 50, ui::ImeMode::Closed, "歩掛４ 入力"},
    {fld::fKake5, "", 50, ui::ImeMode::Closed, "歩掛５ 入力"},
    {fld::fHinsyu, "", 46, ui::ImeMode::Closed, "品種コード 入力／Ｆ１ 品種選択"},
    {fld::fSetFlg, "", 46, ui::ImeMode::Closed, "ｾｯﾄ品番設定／１…ｾｯﾄ、空白…解除"},
    {fld::fTiiki, "", 76, ui::ImeMode::DontCare, "単価地域名 入力（１０文字以内）"},
    {fld::fRi1, "", 34, ui::ImeMode::DontCare, "率1 入力"},
    {fld::fRi2, "", 34, ui::ImeMode::DontCare, "率2 入力"},
    {fld::fHokyu, "", 46, ui::ImeMode::DontCare, "補給率 入力"},
    {fld::fURL, "", 388, ui::ImeMode::DontCare, "ＵＲＬ 入力（半角１２８文字以内）"},
    {fld::fImage, "", 28, ui::ImeMode::DontCare, "画像　○：有り　　空白：無し"},
    {fld::fExpCD1, "", 196, ui::ImeMode::DontCare, "外部ｺｰﾄﾞ1 入力（半角３２文字以内）"},
    {fld::fExpCD2, "", 196, ui::ImeMode::DontCare, "外部ｺｰﾄﾞ2 入力（半角１８文字以内）"},
    {fld::fTeika, "", kPriceWidth, ui::ImeMode::DontCare, "定価 入力", model::FigureKind::Price},
};

// The fields for which isTextColumn answers true.
const char* const kTextColumns[]
    = {fld::fHinban, fld::fMei, fld::fTani, fld::fURL, fld::fTiiki, fld::fExpCD1, fld::fExpCD2};

const BuiltInColumn* builtInColumnOf(const QString& field)
{
    // The first row whose field matches; nullptr for a field not in the table.
    for (const BuiltInColumn& entry : kColumns)
        if (fld::sameField(field, entry.field))
            return &entry;
    return nullptr;
}

} // namespace

std::vector<ui::GridColumn> ItemGridColumns::builtIn()
{
    std::vector<ui::GridColumn> columns;
    for (const BuiltInColumn& entry : kColumns) {
        ui::GridColumn column;
        column.fieldName = QString::fromLatin1(entry.field);
        // An empty title stays empty, so ColumnChoice::titleOf falls back to the field's caption;
        // "品  名" and "単 価" strip to offered titles.
        column.title = QString::fromUtf8(entry.title);
        column.width = entry.width;
        // leastWidth follows the row's figure kind, which only the price rows set.
        column.leastWidth = model::leastFigureColumnWidth(entry.figure);
        column.imeMode = entry.ime;
        if (fld::sameField(column.fieldName, fld::fImage))
            column.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        if (fld::sameField(column.fieldName, fld::fSetFlg)) {
            // The set column takes only the keys setColumnAccepts lets through and offers "解除" or
            // "1 ｾｯﾄ" from its list.
            column.keyFilter = &ItemGridColumns::setColumnAccepts;
            column.pickList = {u"解除"_s, u"1 ｾｯﾄ"_s};
        }
        // Only the unit and kind columns get an edit button.
        column.editButton = fld::sameField(column.fieldName, fld::fTani)
            || fld::sameField(column.fieldName, fld::fHinsyu);
        columns.push_back(std::move(column));
    }
    return columns;
}

QString ItemGridColumns::guide(const QString& field)
{
    const BuiltInColumn* entry = builtInColumnOf(field);
    // A field outside the table has an empty guide.
    return entry ? QString::fromUtf8(entry->guide) : QString();
}

bool ItemGridColumns::isTextColumn(const QString& field)
{
    for (const char* name : kTextColumns)
        if (fld::sameField(field, name))
            return true;
    return false;
}

bool ItemGridColumns::setColumnAccepts(QChar key)
{
    // Besides Backspace, Tab, Enter and Escape, only a blank and "1" can be typed, as the guide
    // says: 1 sets, blank clears.
    return key == u'\b' || key == u'\t' || key == u'\r' || key == QChar(0x1B) || key == u' '
        || key == u'1';
}

} // namespace rova::masters
