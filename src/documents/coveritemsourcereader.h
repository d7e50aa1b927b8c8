#pragma once

#include "model/coveritemsources.h"

namespace rova::documents {

class DataModule;

/// The header print items' sources from the data module: the current row of `TblKen` (which
/// the print run has positioned on the estimate), the settings record, the own-company row of
/// the header's `fSyaCD` and the estimate's memo row. `TblSya` and `TblMem` are opened for the
/// look-up when closed and left as they were. The material totals come from the editor.
model::CoverItemSources readCoverItemSources(
    DataModule& dataModule, const model::MaterialTotalsFigures& materialTotals, const QDate& today);

/// The header print items' sources of a report printed without an estimate (the items master
/// list): the settings record (opened for the read when closed) and `today`; no header, own
/// company or memo.
model::CoverItemSources readSettingsCoverItemSources(DataModule& dataModule, const QDate& today);

/// The names the material totals print for the work items they cover: for each work-item
/// number of `selectedWorkItems`, the name of the estimate's reference line (code = that
/// number) in the detail lines of estimate `key`; numbers without such a line are left out.
QStringList workItemNames(
    DataModule& dataModule, const QString& key, const QStringList& selectedWorkItems);

} // namespace rova::documents
