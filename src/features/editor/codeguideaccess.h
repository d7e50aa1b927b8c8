#pragma once

#include <QString>

namespace rova::editor {

/// What the editor's boxes need of the modeless code guide window (FrmGid): its list type,
/// (re)loading the list, showing it beside the editor without taking the focus, hiding it,
/// putting the focus on its list grid and moving the list to a code.
///
/// The cover page drives the guide only through this interface; until a guide window is
/// connected (`CoverPage::setCodeGuide`) entering a box and F1 leave the guide alone.
class CodeGuideAccess {
public:
    virtual ~CodeGuideAccess() = default;

    virtual bool isVisible() const = 0;
    virtual int listType() const = 0;
    virtual void setListType(int list) = 0;
    /// LoadGuideList: fills the list of the current list type.
    virtual void loadList() = 0;
    /// Shows the guide; the focus stays where it is.
    virtual void showWithoutFocus() = 0;
    virtual void hide() = 0;
    /// Puts the focus on the guide's list grid.
    virtual void focusList() = 0;
    /// Positions the list on a code.
    virtual void locate(const QString& code) = 0;
};

} // namespace rova::editor
