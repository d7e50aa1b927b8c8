/*
 * Builds the material totals page as a one-row grid whose cells hold the column titles, with the
 * table's own headers hidden. The number of columns follows the length of the title list.
 */
#include "features/editor/materialtotalspage.h"

#include "controls/named.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

const char* const kTitles[] = {"コード", "名    称", "見積数", "原価数", "単位", "単   価",
    "金   額", "原   価", "原価金額", "粗利益", "利益率(%)", "工　数", "ﾏｽﾀ単価", "ﾏｽﾀ原価",
    "品  番", "外部ｺｰﾄﾞ1", "外部ｺｰﾄﾞ2", "定   価", "定価金額", "品種"};

// Derived from the title list, so adding a title adds a column; the 20 titles give 20 columns.
constexpr int kColumns = int(std::size(kTitles));

} // namespace

MaterialTotalsPage::MaterialTotalsPage()
{
    setObjectName(QStringLiteral("Tbs4"));
    auto* layout = new QVBoxLayout(this);
    auto* totals = controls::named(new QTableWidget(1, kColumns), "StrGrd1");
    totals->horizontalHeader()->hide();
    totals->verticalHeader()->hide();
    layout->addWidget(totals);
    // Row 0 holds the titles as ordinary cells, which stand in for the hidden header.
    for (int column = 0; column < kColumns; ++column)
        totals->setItem(0, column, new QTableWidgetItem(QString::fromUtf8(kTitles[column])));
}

} // namespace rova::editor
