#pragma once

#include <QStringList>

class TemporaryInstallation;

/// `estimate-tool export IN OUT --format xlsx [--layout N] [--options FILE]`: opens the
/// estimate file IN as the program opens it (HeadlessProgram) and writes the estimate workbook
/// OUT through the export the workbook dialog runs (exports::exportEstimateWorkbook), with the
/// options of the Q7expexl.dat-format FILE (else the installation's, the dialog's defaults on a
/// first start) and paper layout N (0 to 7) when given. `--format tab|csv|html|fields` writes
/// the estimate text export of that kind through the text export dialog's export
/// (exports::exportEstimateText) with the lists of the ExpMei50.dat-format FILE (else the
/// installation's over the dialog's start lists) and the cover texts the editor shows.
/// `--format order-tab|order-csv|order-html --supplier CODE` and `--format
/// totals-tab|totals-csv|totals-html|totals-xlsx` write the purchase-order and material-totals
/// exports (exports::exportPurchaseOrder, exports::exportMaterialTotals) of the totals the
/// editor's page shows after 集計開始, with the lists of the ExpHat30.dat- or
/// ExpZai50.dat-format FILE (else the installation's). `args` are the arguments after
/// "export". Throws std::exception with the message on failure; a usage error throws
/// std::invalid_argument.
void exportEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&));
