#pragma once

#include "platform/ui/dbnavigator.h"

namespace rova::masters {

/// The navigator of the items manager in row-selection mode: moving only.
inline constexpr ui::NavButtons kMoveButtons
    = ui::NavButton::First | ui::NavButton::Prior | ui::NavButton::Next | ui::NavButton::Last;
/// Its nine buttons everywhere else.
inline constexpr ui::NavButtons kAllNineButtons = kMoveButtons | ui::NavButton::Insert
    | ui::NavButton::Delete | ui::NavButton::Edit | ui::NavButton::Post | ui::NavButton::Cancel;

} // namespace rova::masters
