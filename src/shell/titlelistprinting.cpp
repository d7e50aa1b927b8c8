/*
 * Builds the title list print dialog's source from an estimate list window. titleListSourceOf
 * copies each row's file name and folder in list order, plus the list's folder and filter, and
 * printTitleList hands that source to the dialog with the list as owner.
 */
#include "shell/titlelistprinting.h"

#include "documents/datamodule.h"
#include "features/masters/estimatelist/estimatelistwindow.h"
#include "features/reports/lists/titlelistprintdialog.h"

namespace rova::shell {

reports::TitleListSource titleListSourceOf(const masters::EstimateListWindow& list)
{
    reports::TitleListSource source;
    for (const masters::EstimateListRow& row : list.rows().rows())
        source.estimates.push_back(
            {row.cell(masters::kFileNameColumn), row.cell(masters::kFolderColumn)});
    source.listFolder = list.folder();
    source.folderText = list.folderText();
    const masters::EstimateListFilter& filter = list.filter();
    // An inactive filter still passes its generations; the other filter fields keep the source's
    // defaults.
    if (filter.active)
        source.filter = {filter.orderState, filter.kind, filter.dateFrom, filter.dateTo,
            filter.customerCode, filter.personCode, filter.ownCompanyCode, filter.generations};
    else
        source.filter.generations = filter.generations;
    return source;
}

void printTitleList(masters::EstimateListWindow& list, controls::ProgramPrinter& printer)
{
    if (documents::theDataModule)
        reports::showTitleListPrintDialog(
            *documents::theDataModule, printer, titleListSourceOf(list), &list);
}

} // namespace rova::shell
