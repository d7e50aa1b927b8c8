#pragma once

#include "platform/ui/imemode.h"

#include <QString>

#include <cstdint>

namespace rova::documents {

/// One column of the editor's detail grid as a grid layout (table Q7Grid) describes it. The
/// window turns it into a column of its data grid and hands its columns back to be stored.
struct GridLayoutColumn {
    /// Title alignment as the layout rows store it (fTAlign).
    enum TitleAlignment : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

    QString fieldName;
    QString title; ///< the display label of the line field
    int width = 0;
    bool readOnly = false;
    int titleAlignment = AlignCentre;
    /// Colours in their stored form (StoredColor); applied only where `hasColours` is set.
    std::int32_t fontColour = 0;
    std::int32_t colour = 0;
    bool hasColours = false;
    bool bold = false;
    ui::ImeMode imeMode = ui::ImeMode::Closed;

    bool operator==(const GridLayoutColumn&) const = default;
};

} // namespace rova::documents
