#pragma once

#include <QStringList>

class TemporaryInstallation;

/// `estimate-tool export IN OUT --format xlsx [--layout N] [--options FILE]`: opens the
/// estimate file IN as the program opens it (HeadlessProgram) and writes the estimate workbook
/// OUT through the export the workbook dialog runs (exports::exportEstimateWorkbook), with the
/// options of the Q7expexl.dat-format FILE (else the installation's, the dialog's defaults on a
/// first start) and paper layout N (0 to 7) when given. `args` are the arguments after
/// "export". Throws std::exception with the message on failure; a usage error throws
/// std::invalid_argument.
void exportEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&));
