#pragma once

#include "model/rounding.h"
#include "model/taxmode.h"
#include "platform/ui/messages.h"

#include <QString>

#include <functional>
#include <optional>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

struct LinePostingState;

/// What the cell handlers ask of the editor window. Every hook may be left empty: the
/// handler then goes without that step (a guide that is not there shows nothing).
struct LineCellHooks {
    /// 表形式で入力 is checked.
    std::function<bool()> tableInput;
    /// The grid column of the current cell (ErrorColumn and StayColumn take it).
    std::function<int()> currentColumn;
    /// Whether the grid shows a column of field `name`.
    std::function<bool(const QString& name)> columnShown;
    /// DefaultCodeForLine with the settings' default code and kind.
    std::function<void()> defaultCodeForLine;
    /// ClassifyCosts of the current line.
    std::function<void()> classifyCosts;
    /// Compound-price edit mode is on.
    std::function<bool()> compoundPriceEditMode;
    /// CalcCompoundPrice of the current line.
    std::function<void(int valueSource)> calcCompoundPrice;
    /// ShowInputGuide in the window's status bar.
    std::function<void(int guide)> showInputGuide;
    /// The material guide searches `text`; the code of the one item found whose item number
    /// is `text` (letters in any case), else nothing.
    std::function<std::optional<int>(const QString& text)> searchItemNumber;
    /// The material guide shows classification `code` (and comes up when it is hidden).
    std::function<void(int code)> showClassificationInGuide;
    /// The material guide shows item `code`.
    std::function<void(int code)> showItemInGuide;
    /// The code guide moves to `code` when it shows list `list`.
    std::function<void(int list, int code)> codeGuideFollow;
    /// The open line-property dialog shows this item-kind name.
    std::function<void(const QString& name)> itemKindNameShown;
};

/// The masters the cell handlers read (the data module's tables). Each is opened for the
/// look-up when it is closed and closed again afterwards.
struct LineCellMasters {
    db::Table& units; ///< TblTan (Q6TANI)
    db::Table& itemNames; ///< TblKom (Q6KOM)
    db::Table& itemKinds; ///< TblHsy (Q7HINCD)
    db::Table& suppliers; ///< TblHat (Q6HAT)
    db::Table& classifications; ///< TblHme (Q7HIMST)
    db::Table& items; ///< TblHin (Q8HINMEI)
};

/// The cursors, state and hooks the handlers of one editor window share, with the few steps
/// every handler takes alike.
class LineCellContext {
public:
    LineCellContext(db::Table& lines, db::Table& header, db::Table& workItems,
        LinePostingState& state, LineCellHooks hooks);

    db::Table& lines() const { return lines_; }
    db::Table& header() const { return header_; }
    db::Table& workItems() const { return workItems_; }
    LinePostingState& state() const { return state_; }
    const LineCellHooks& hooks() const { return hooks_; }

    /// fGyoKu and the code of the line the fields show.
    int lineKind() const;
    int lineCode() const;
    bool tableInput() const;
    /// LineFieldEditable for the current line.
    bool editable(const db::Field& field) const;
    int currentColumn() const;

    /// Beeps, shows `text` and sends the cursor back to the current cell (ErrorColumn).
    void refuse(ui::MsgKind kind, const QString& text) const;
    /// Clears a refusal: the cell is being entered again.
    void clearRefusal() const;

    /// The header's tax rate fZRitsu, tax rounding fZHasu (0 acts as 1) and tax mode fZSyori.
    int taxRate() const;
    model::RoundingMode taxRounding() const;
    model::TaxMode taxMode() const;

    /// Runs a hook when it is set.
    template <class Hook, class... Args> static void call(const Hook& hook, Args&&... args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }

private:
    db::Table& lines_;
    db::Table& header_;
    db::Table& workItems_;
    LinePostingState& state_;
    LineCellHooks hooks_;
};

} // namespace rova::editor
