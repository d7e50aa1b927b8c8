#pragma once

#include "features/reports/lists/masterlists.h"

#include <QString>

class TemporaryInstallation;

/// A master list `estimate-tool print` prints: its name after --report, its list type and
/// whether its master lives in an items master folder (set items, classifications) rather
/// than the masters folder.
struct MasterListKind {
    const char* name;
    rova::reports::MasterListType type;
    bool b4;
    bool onItemsMaster;
};

/// The master list named `name` (blanks or hyphens between words); null for another name.
const MasterListKind* masterListKindOf(QString name);
/// The names of the master lists, for messages.
QString masterListKindNames();

class HeadlessProgram;

/// Copies the files of `folder` (not its sub-folders) into the temporary installation `at`
/// and points the program's masters, or with `itemsMaster` its items master in use, at the
/// copy, which the program's messages name as `folder`. Throws EstimateFileError when the
/// folder is missing, holds no table or cannot be copied.
void useCopyOfMasterFolder(
    HeadlessProgram& program, TemporaryInstallation& at, const QString& folder, bool itemsMaster);

/// What to print of a master list.
struct MasterListPrint {
    QString folder; ///< the masters folder, or the items master folder
    QString pdf;
    int columns = 1;
    int fromCode = 0;
    int toCode = 0;
    int firstPage = 0;
    int lastPage = 0;
};

/// Prints the master list `kind` of a copy of the master folder `print.folder` (its files
/// copied into the temporary installation, the masters or the items master pointed at it)
/// through the master list dialog's run (reports::runMasterList) and the PDF printer's sink.
/// Throws std::exception with the message on failure.
void printMasterList(const MasterListKind& kind, const MasterListPrint& print,
    QString (*programFolder)(TemporaryInstallation&));
