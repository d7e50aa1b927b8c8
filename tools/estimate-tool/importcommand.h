#pragma once

#include <QStringList>

class TemporaryInstallation;

/// `estimate-tool import --kind items|kb|sk FILE [--master DIR] [--settings FILE] [--out DIR]`:
/// imports FILE into the items master of a first-start installation (HeadlessProgram in the
/// folder `programFolder` gives inside the tool's temporary installation), or into a copy of
/// the items master in DIR, with the import's own code and the settings file the dialog reads
/// (the master's hinload_KB.dat or hinload_SK.dat, the work folder's hinload.dat; --settings
/// puts a given one there), as the dialog runs it after choosing FILE; prints the dialog's
/// counts on stdout and, with --out, copies the resulting items master and the report files of
/// the work folder to that folder.
/// `estimate-tool import --kind lines FILE --estimate IN --work-item N --out OUT [--settings
/// FILE]`: the detail CSV import into work item N of the estimate IN (meiload.dat from
/// --settings), saved as OUT. `args`
/// are the arguments after "import". Throws std::exception with the message on failure; a usage
/// error throws std::invalid_argument.
void importIntoItemsMaster(
    const QStringList& args, QString (*programFolder)(TemporaryInstallation&));
