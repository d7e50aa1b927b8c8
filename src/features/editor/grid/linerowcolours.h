#pragma once

#include <QColor>

#include <map>
#include <optional>

namespace rova::model {
class SettingsRow;
}

namespace rova::db {
class DataSet;
}

namespace rova::ui {
struct GridDrawCell;
}

namespace rova::editor {

struct LinePostingState;

/// The colours of the detail grid's rows (DBGrd1DrawColumnCell): each line kind in the font
/// colour, weight and background the settings give it, sub-item reference lines and the line
/// being edited in work-item mode in the colours of the work-item title kind, marked rows of
/// line mode on black.
class LineRowColours {
public:
    /// The colours of one line kind; a colour the settings leave empty keeps the grid's own.
    struct Style {
        std::optional<QColor> text;
        std::optional<QColor> background;
        bool bold = false;
    };

    /// Colours from the settings record (fMCol n, fMBCol n, fMBold n).
    explicit LineRowColours(const model::SettingsRow& settings);

    /// Sets the colours and font of `cell`, a cell of the row the fields of `lines` show;
    /// `tableInput`: 表形式で入力 is checked. Notes the line being edited in `state`.
    void apply(
        ui::GridDrawCell& cell, db::DataSet& lines, LinePostingState& state, bool tableInput) const;

    const Style& style(int kind) const;

private:
    void applyKind(ui::GridDrawCell& cell, const Style& style) const;

    std::map<int, Style> styles_;
};

} // namespace rova::editor
