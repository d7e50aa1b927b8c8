#pragma once

#include <QStringList>

class TemporaryInstallation;

/// `estimate-tool print IN PDF [--report KIND] [--layout FILE] [--pages A-B]`: prints the
/// estimate file IN, opened as the program opens it (HeadlessProgram in the folder
/// `programFolder` gives inside the tool's temporary installation), to the PDF file PDF through
/// the report run of the print dialog (reports::runEstimateReport) and the PDF printer's page
/// sink. Without --layout the kind's default layout of that installation prints. The lists take
/// a folder for IN: "title list" the estimates of a folder, "items master" an items master
/// folder, the master lists (masterListKindOf) a masters or items master folder; --codes A-B
/// ranges their codes and --columns N sets a master list's columns. `args` are the arguments
/// after "print". Throws std::exception with the message on failure; a usage error
/// throws std::invalid_argument.
void printEstimate(const QStringList& args, QString (*programFolder)(TemporaryInstallation&));
