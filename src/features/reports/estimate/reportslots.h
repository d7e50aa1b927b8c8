#pragma once

#include <QString>

#include <array>

namespace rova::reports {

/// One of the ten report slots of an estimate (a row of `RepGrd1`): the layout's base name and
/// what `ScanReportFiles` found for it in the report folder.
struct ReportSlot {
    QString name; ///< base name, no folder or extension; empty: a free slot
    QString extension; ///< ".rp5", ".rp4", ".rp2" or ".vrp"; empty when no file was found
    bool found = false;
    /// The 96/120-dpi switch is offered: an old .vrp layout of the dialog's kind (or none)
    /// whose format predates 202.
    bool dpiSwitch = false;
    char kind = 0; ///< `TReportKind` of the file
    QString paper; ///< the paper as the dialog shows it
};

using ReportSlots = std::array<ReportSlot, 10>;

/// The slots' names the way an estimate keeps them: `fPPat1` to `fPPat10`.
constexpr int kReportSlotCount = 10;

/// `ScanReportFiles`: finds each slot's file in `folder` (".rp5" first, then ".rp4", ".rp2",
/// ".vrp") and reads its kind and paper; `dialogKind` decides the dpi switch.
void ScanReportFiles(ReportSlots& reportSlots, const QString& folder, char dialogKind);

/// A slot can print for `dialogKind` when its file was found and is of that kind.
bool printable(const ReportSlot& slot, char dialogKind);

/// The slot a last-used text selects (0 to 9): "A" slot 10, "1" to "9" their slot; any other
/// text (empty, "0", not a number) none: -1.
int slotOfText(const QString& text);
/// The text a slot (0 to 9) is stored as: "1" to "9", "A" for slot 10.
QString textOfSlot(int slot);

/// The name of report kind `kind` as the dialog shows it ("見積書" for '1', …); empty for a
/// kind without one.
QString reportKindName(char kind);

/// The header field keeping the slot last used for `kind` (`fPPatNo`, `fZPatNo`, `fGPatNo`);
/// null for the purchase orders, which keep none.
const char* lastSlotField(char kind);

} // namespace rova::reports
