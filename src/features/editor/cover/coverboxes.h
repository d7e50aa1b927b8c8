#pragma once

#include "platform/ui/imemode.h"

#include <QString>

#include <span>

namespace rova::editor {

/// Which keys a cover box lets through.
enum class CoverKeys {
    Any, ///< every key
    Digits, ///< digits up to the field's display width, Backspace, Enter, Esc
    LabourPrice, ///< digits, the operators * + - /, Backspace, Enter, Esc
};

/// The code guide's list types the cover page switches to.
enum CodeGuideList : int {
    kNoGuideList = -1, ///< the box has no list: automatic guide display hides the guide
    kCustomerList = 0,
    kPersonList = 1,
    kRemarkList = 2,
    kCompanyList = 6,
    kGroupList = 9,
};

/// One data-aware box of the cover page: its header field, the input method it wants, the
/// input-guide code shown on entry, the code guide list it opens (F1 opens the guide in
/// exactly the boxes that have one), its key filter, and whether it starts read-only and
/// out of the tab order.
struct CoverBox {
    const char* name;
    const char* field;
    ui::ImeMode ime;
    int guide;
    int guideList = kNoGuideList;
    CoverKeys keys = CoverKeys::Any;
    bool lockedAtCreation = false;
    int maxLength = 0; ///< characters the box takes; 0 = as the field allows
};

/// Every edit box of the cover page, in tab order.
std::span<const CoverBox> CoverBoxes();
/// The box of that component name; null for none.
const CoverBox* FindCoverBox(const QString& name);

} // namespace rova::editor
