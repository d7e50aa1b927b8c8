#pragma once

#include <QString>

namespace rova::db {
class Session;
}

namespace rova::documents {

/// What 請求繰越処理 keeps (the choice ｵﾌﾟｼｮﾝ of its dialog, stored as its index).
enum class CarryOverChoice {
    /// 工事項目行、内訳明細行を全て削除する: only work item 0 stays, without lines.
    DeleteEverything = 0,
    /// 工事項目行を残し、内訳明細行を削除する: the work items and the lines that lead to
    /// them (references and work-item titles) stay, renumbered.
    KeepWorkItems = 1,
};

/// The stored choice as the dialog gives it: 0 deletes everything, any other value keeps
/// the work items.
CarryOverChoice carryOverChoiceOf(int stored);

/// The rows of the next invoice, made from the copy of an invoice: the work of
/// CarryOverInvoice on the work tables of `session` for the estimate `key`.
///
/// The header carries the balance: fZenSei := fZenSei − fNyukin + the invoice total (its
/// amount with tax by tax mode fZSyori, model::taxFiguresOf: 1 fKin without the tax of tax
/// lines plus its tax rounded by fZHasu to whole units, 2 fKin, 3 fSouKin, otherwise
/// nothing), no payments, created `now`, neither edited nor printed. Item,
/// subtotal, tax, note and payment lines go; by `choice` the references and work-item titles
/// stay (renumbered 1, 2, … per work item) or every line goes with every work item but 0.
///
/// Every line's code is checked before anything changes: a code that is no number ends with
/// an error (std::runtime_error) and leaves the rows as they were. The changes are one
/// transaction. False when the estimate has no header row (nothing changes).
bool CarryOverInvoiceRows(
    db::Session& session, const QString& key, CarryOverChoice choice, double now);

} // namespace rova::documents
