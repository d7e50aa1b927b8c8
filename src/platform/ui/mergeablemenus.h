#pragma once

#include "menumerger.h"

namespace rova::ui {

/// Implemented by MDI child windows that bring menus of their own; the frame
/// merges them into its menu bar while the child is active.
class MergeableMenus {
public:
    virtual ~MergeableMenus() = default;
    virtual QList<GroupedMenu> menusToMerge() const = 0;
};

} // namespace rova::ui
