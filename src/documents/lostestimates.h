#pragma once

#include <QString>

#include <vector>

namespace rova::documents {

/// An estimate a run of the program had open when it ended without closing it.
struct LostEstimate {
    QString file; ///< its file (`fPass`); empty for one never saved (a new estimate, a copy)
    QString title; ///< its 工事名 (`fKMei`)
    QString backup; ///< its newest automatic backup copy; empty when none is found
};

/// The estimates whose rows the work tables held at start, as far as the header table's file
/// can be read: a run that was killed had them open, and their changes since they were last
/// saved are gone with the work tables. Each is named by its file and by its newest backup copy
/// (of the name its editor gives the copies: "~=" + caption + " " + time), so the user can
/// open one or the other again.
class LostEstimates {
public:
    /// Reads the header table of `workFolder`; `backupFolder` holds the backup copies.
    static LostEstimates read(const QString& workFolder, const QString& backupFolder);

    const std::vector<LostEstimate>& estimates() const { return estimates_; }
    /// Every row of the header was read (false: its file is damaged where the rest would be).
    bool whole() const { return whole_; }

private:
    std::vector<LostEstimate> estimates_;
    bool whole_ = false;
};

} // namespace rova::documents
