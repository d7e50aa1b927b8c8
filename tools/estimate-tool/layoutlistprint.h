#pragma once

#include <QString>

class TemporaryInstallation;

/// What to print of a list with a layout: the title list of a folder of estimates, or the
/// items master list of an items master folder.
struct LayoutListPrint {
    QString folder;
    QString pdf;
    QString layout; ///< empty: the installation's default layout of the kind
    int fromCode = 0; ///< the items master list's code range
    int toCode = 0;
    int firstPage = 0;
    int lastPage = 0;
};

/// `--report "title list"`: the estimate files of `print.folder` and its sub-folders as the
/// estimate list window lists them on a first start (EstimateListWindow over the folder), printed
/// through the title list dialog's run (reports::runTitleList) and the PDF printer's sink.
void printTitleList(const LayoutListPrint& print, QString (*programFolder)(TemporaryInstallation&));

/// `--report "items master"`: the items master list of a copy of the items master folder
/// `print.folder` through the items master dialog's run (reports::runItemsMasterList). A
/// master without items in the chosen codes prints nothing and ends with a message.
void printItemsMasterList(
    const LayoutListPrint& print, QString (*programFolder)(TemporaryInstallation&));
