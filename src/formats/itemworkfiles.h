#pragma once

#include <QString>

namespace rova::formats {

/// The files of the items manager in the work folder: the item clipboard, the scratch file of
/// the code change, and the item and set-row undo and redo files. Undo and redo alternate: an
/// undo replays the undo files and writes their inverse to the redo files and over the undo
/// files. The item undo files are never "temp001.dat" and "temp002.dat", which hold
/// the estimate editor's undo snapshots in the same folder.
class ItemWorkFiles {
public:
    explicit ItemWorkFiles(const QString& workFolder);

    QString clipboard() const; ///< "temphin.dat"
    QString codeChangeScratch() const; ///< "temphin2.dat"
    QString itemUndo() const; ///< "hinundo1.dat"
    QString itemRedo() const; ///< "hinundo2.dat"
    QString setRowUndo() const; ///< "setundo1.dat"
    QString setRowRedo() const; ///< "setundo2.dat"

private:
    QString path(const char* name) const;

    QString folder_;
};

} // namespace rova::formats
