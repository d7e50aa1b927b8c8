// The classification, item-kind and items-master pages of the items manager.

#include "features/masters/items/itemsmanagerwindow.h"

#include "controls/formbuilder.h"
#include "controls/recordgrid.h"
#include "features/masters/formulas/formulanamelookup.h"
#include "features/masters/items/itemsmasterfolders.h"
#include "features/masters/items/mastergridpage.h"
#include "model/schema/fieldnames.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// A width of 0 or less keeps GridColumn's own default width; input is closed unless another mode
// is given.
ui::GridColumn gridColumn(const char* field, const QString& title = {}, int width = 0,
    ui::ImeMode ime = ui::ImeMode::Closed)
{
    ui::GridColumn column;
    column.fieldName = QString::fromLatin1(field);
    column.title = title;
    if (width > 0)
        column.width = width;
    column.imeMode = ime;
    return column;
}

// Pairs a grid column with its status-bar guide and the flag for text columns whose editor stays
// open.
PageColumn pageColumn(ui::GridColumn column, const QString& guide, bool editorAlwaysShown = false)
{
    return PageColumn{std::move(column), guide, editorAlwaysShown};
}

/// fFTanMei: the name of the kind's compound unit-price formula, looked up in Q6FUK.
ui::GridColumn formulaNameColumn(ItemsManagerTables& tables)
{
    // The column is read only because its text is not stored but computed by the lookup from
    // TblHsy and TblFuku. The shared_ptr lets every copy of the column share one lookup.
    ui::GridColumn column = gridColumn("fFTanMei", u"複合単価式"_s, 160);
    column.readOnly = true;
    auto lookup = std::make_shared<FormulaNameLookup>(tables.TblHsy(), tables.TblFuku());
    column.lookupText = [lookup] { return lookup->text(); };
    return column;
}

std::vector<PageColumn> labourFactorNameColumns()
{
    const char* const fields[]
        = {fld::fKakeMei1, fld::fKakeMei2, fld::fKakeMei3, fld::fKakeMei4, fld::fKakeMei5};
    // One full-width digit per column, so the guides run from 歩掛名称１ to 歩掛名称５; i indexes both the
    // field and its digit.
    const QString digits = u"１２３４５"_s;
    std::vector<PageColumn> columns;
    // Five columns, fKakeMei1 to fKakeMei5, each 120 wide, with hiragana input and the editor kept
    // open.
    for (int i = 0; i < 5; ++i)
        columns.push_back(pageColumn(gridColumn(fields[i], {}, 120, ui::ImeMode::Hiragana),
            u"歩掛名称"_s + digits[i] + u"（１６文字以内）"_s, true));
    return columns;
}

} // namespace

MasterGridPage* ItemsManagerWindow::makeClassificationsPage()
{
    // The classification rows: code, kind code and a name with hiragana input, whose editor stays
    // open.
    auto* page = new MasterGridPage("Tbs2", "DBGrd3", tables_.DsrHme(),
        {pageColumn(gridColumn(fld::fCD, u"コード"_s, 50), u"コード（１～９０）入力"_s),
            pageColumn(gridColumn(fld::fHinsyu, u"品種"_s, 60), u"品種コード番号 入力"_s),
            pageColumn(gridColumn(fld::fMei, u"名  称"_s, 360, ui::ImeMode::Hiragana),
                u"分類名称 入力（３０文字以内）"_s, true)},
        *status_, pages_);
    // The kinds list sits beside the grid as a reference. pickOnDoubleClick links the list's fCD
    // to the page's fHinsyu.
    controls::RecordGrid* kinds = page->addList("DBGrd4", tables_.DsrHsy(),
        {gridColumn(fld::fCD, {}, 40), gridColumn(fld::fMei, u"品種コード表"_s, 180)},
        Qt::Horizontal);
    page->pickOnDoubleClick(*kinds, fld::fCD, fld::fHinsyu);
    return page;
}

MasterGridPage* ItemsManagerWindow::makeItemKindsPage()
{
    // The vector's order is the grid's order: code, name, two rates, formula number and its
    // looked-up name, the five labour-factor names, then the supply rate.
    std::vector<PageColumn> columns{
        pageColumn(
            gridColumn(fld::fCD, {}, 40), u"品種コード番号（数字４桁以内 重複はできません。）"_s),
        pageColumn(gridColumn(fld::fMei, u"名　称"_s, 160, ui::ImeMode::Hiragana),
            u"品種名称（１５文字以内）"_s, true),
        pageColumn(gridColumn(fld::fRi1, {}, 40), u"雑材率 １ 入力 ０～９９９（単位％）"_s),
        pageColumn(gridColumn(fld::fRi2, {}, 40), u"雑材率 ２ 入力 ０～９９９（単位％）"_s),
        pageColumn(gridColumn(fld::fFTanCD, {}, 40), u"複合単価の計算式Ｎｏ入力"_s),
        pageColumn(formulaNameColumn(tables_), u"複合単価計算式を選択"_s),
    };
    for (PageColumn& column : labourFactorNameColumns())
        columns.push_back(std::move(column));
    columns.push_back(pageColumn(gridColumn(fld::fHokyu, {}, 60), u"補給率 入力"_s));
    auto* page = new MasterGridPage(
        "Tbs3", "DBGrd1", tables_.DsrHsy(), std::move(columns), *status_, pages_);
    // The formulas list sits below the grid and shows each formula's text, fSiki1. Its fCD is
    // linked to the kind's fFTanCD through pickOnDoubleClick.
    controls::RecordGrid* formulas = page->addList("DBGrd2", tables_.DsrFuku(),
        {gridColumn(fld::fCD, {}, 40), gridColumn(fld::fMei, u"名  称"_s, 200),
            gridColumn(fld::fSiki1, {}, 400)},
        Qt::Vertical);
    page->pickOnDoubleClick(*formulas, fld::fCD, fld::fFTanCD);
    return page;
}

MasterGridPage* ItemsManagerWindow::makeItemsMastersPage()
{
    auto* page = new MasterGridPage("Tbs4", "DBGrd6", tables_.DsrHik(),
        {pageColumn(gridColumn(fld::fCD, u"コード"_s, 50),
             u"品名ﾏｽﾀ番号（数字４桁以内 重複はできません。）"_s),
            pageColumn(gridColumn(fld::fMei, u"名  称"_s, 160, ui::ImeMode::Hiragana),
                u"ﾏｽﾀ名称（全角１０文字以内）"_s, true),
            pageColumn(gridColumn(fld::fPath, u"パス情報"_s, 480, ui::ImeMode::DontCare),
                u"品名ﾏｽﾀのﾊﾟｽ情報（２５５文字以内）"_s, true)},
        *status_, pages_);
    const controls::FormBuilder form(page);
    // masterInUse_ starts empty and is kept as a member so the window can show the name of the
    // master in use.
    masterInUse_ = form.label("LHik", QString());
    page->header().addWidget(form.label("Label5", u"現在使用中のﾏｽﾀ ："_s));
    page->header().addWidget(masterInUse_);
    page->header().addStretch();
    QBoxLayout& header = page->header();
    // The three header buttons only forward to folders_, which does the browsing, copying and
    // creating.
    header.addWidget(form.button("Button3", u"ﾊﾟｽ参照..."_s, [this] { folders_->browseForPath(); }));
    header.addWidget(form.button("Button5", u"品名ﾏｽﾀ ｺﾋﾟｰ"_s, [this] { folders_->copyMaster(); }));
    header.addWidget(form.button("BtnCre", u"新規作成"_s, [this] { folders_->createMaster(); }));
    return page;
}

} // namespace rova::masters
