#pragma once

#include <QString>

#include <optional>

namespace rova::editor {

/// What the editor's detail grid needs of the modeless material guide window (FrmGid2):
/// showing it beside the editor without taking the focus, hiding it, putting the focus on
/// its list, positioning it on a classification or item (ShowItemInGuide) and its panel-view
/// button (F5).
class MaterialGuideAccess {
public:
    virtual ~MaterialGuideAccess() = default;

    virtual bool isVisible() const = 0;
    virtual void showWithoutFocus() = 0;
    virtual void hide() = 0;
    /// Puts the focus on the list the guide shows.
    virtual void focusList() = 0;
    /// ShowItemInGuide: 0 the classification list, 1 to 90 a classification, 91 and above
    /// the classification of that item code with the item current.
    virtual void ShowItemInGuide(int code) = 0;
    /// The guide lists the classifications.
    virtual bool listsClassifications() const = 0;
    /// The panel-view button SpChg is pressed.
    virtual void pressPanelView() = 0;
    /// A typed item number: the search box 品番の頭文字 gets `text` and the search runs; the
    /// code of the one item found when its item number is `text` (letters of any case).
    virtual std::optional<int> searchItemNumber(const QString& text) = 0;
    /// The items master changed: the item lists it shows are read again.
    virtual void refreshItems() = 0;
};

} // namespace rova::editor
