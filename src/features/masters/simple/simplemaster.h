#pragma once

#include "controls/mastertabledialog.h"

#include <QString>

#include <optional>
#include <vector>

namespace rova::masters {

/// Where a simple master shows its count text "登録件数 n 件".
enum class CountPlace { StatusPanel, AboveGrid };

/// What a simple master dialog is centred on when it opens.
enum class Centring { Screen, Owner };

/// The description of one simple master (a code and some texts in one table), from which
/// `SimpleMasterDialog` builds its dialog.
struct SimpleMaster {
    const char* formName; ///< the design's form name, the dialog's objectName
    QString caption;
    const char* alias; ///< the folder of the table
    const char* table;
    std::vector<controls::MasterColumn> columns; ///< the code column first
    CountPlace countPlace = CountPlace::AboveGrid;
    /// The list of the code guide shown again after the dialog closed; none for a master the
    /// guide does not list.
    std::optional<int> guideKind;
    QString closeCaption = QStringLiteral("閉じる");
    bool sizeable = false; ///< a sizeable window instead of a fixed-size dialog
    /// The navigator and the close button stand in a panel below the grid, not above it.
    bool buttonsBelowGrid = false;
    Centring centring = Centring::Screen;
    /// The code must be given even where the table's definition lets it be empty.
    bool codeRequired = false;
};

/// The simple masters the main window's master menu opens.
namespace simple_masters {
SimpleMaster constructionItemNames(); ///< `TFrmKom` (Q6KOM)
/// `TFrmBco` with `SetRemarksMode`: 1 the detail remarks (Q8MBC), anything else the remarks
/// (Q6BCO).
SimpleMaster remarks(int mode);
SimpleMaster units(); ///< `TFrmTani` (Q6TANI)
SimpleMaster persons(); ///< `TFrmTnt` (Q6TNT)
SimpleMaster suppliers(); ///< `TFrmHat` (Q6HAT)
SimpleMaster ownCompanies(); ///< `TFrmSya` (Q8SYA)
SimpleMaster priceBookUnits(); ///< `TFrTaniKB` (TaniTbl in the work folder)
} // namespace simple_masters

} // namespace rova::masters
