/*
 * Chooses which guide window goes with the detail grid's current column, and reacts to column
 * entry, entry-mode switches and the F1 and F5 keys. Each call gets the code and material guides
 * from the EditorHost again and does nothing with a guide the host lacks. Automatic display is
 * read each time from the checked state of the MnAutoG command. A guide is hidden only while
 * automatic display is on. On column entry a guide is shown only if it is already visible or
 * automatic display is on, while guide keys and classification display show it in any case.
 */
#include "features/editor/grid/gridguides.h"
#include "model/schema/fieldnames.h"

#include "features/editor/codeguideaccess.h"
#include "features/editor/editorhost.h"
#include "features/editor/guides/codeguidelists.h"
#include "features/editor/materialguideaccess.h"

#include <map>

namespace rova::editor {

namespace {

// The same integers the callers keep as their code entry mode: 0 for work-item numbers, 1 for item
// codes, 2 for picked items.
enum CodeEntryMode { WorkItemNumbers = 0, ItemCodes = 1, PickedItems = 2 };

} // namespace

GridGuides::GridGuides(EditorHost& host)
    : host_(host)
{
}

int GridGuides::codeGuideListOf(const QString& field, int codeEntryMode)
{
    // Built once, with lowercased keys so that field names match whatever their case.
    static const std::map<QString, int> lists = {
        {QString::fromLatin1(fld::fHinsyu).toLower(), ItemKindGuide},
        {QString::fromLatin1(fld::fTani).toLower(), UnitGuide},
        {QString::fromLatin1(fld::fBikou).toLower(), DetailRemarkGuide},
        {QString::fromLatin1(fld::fHatCD).toLower(), SupplierGuide},
    };
    const QString name = field.toLower();
    // fMei has a list only in work-item mode; in other modes it gets -1, so enteredColumn hides
    // the code guide.
    if (name == QString::fromLatin1(fld::fMei).toLower())
        return codeEntryMode == WorkItemNumbers ? ConstructionItemGuide : -1;
    const auto found = lists.find(name);
    return found == lists.end() ? -1 : found->second;
}

bool GridGuides::automatic() const
{
    return host_.isCommandChecked(QStringLiteral("MnAutoG"));
}

void GridGuides::hideCodeGuide()
{
    if (CodeGuideAccess* guide = host_.codeGuide(); guide && automatic())
        guide->hide();
}

void GridGuides::hideMaterialGuide()
{
    if (MaterialGuideAccess* guide = host_.materialGuide(); guide && automatic())
        guide->hide();
}

void GridGuides::browsing()
{
    hideCodeGuide();
    hideMaterialGuide();
}

void GridGuides::enteredColumn(const QString& field, int codeEntryMode)
{
    hideMaterialGuide();
    const int list = codeGuideListOf(field, codeEntryMode);
    CodeGuideAccess* guide = host_.codeGuide();
    if (list < 0 || !guide) {
        hideCodeGuide();
        return;
    }
    // A guide the user left visible follows the column even with automatic display off; a hidden
    // guide comes up only with automatic display on.
    if (!guide->isVisible() && !automatic())
        return;
    // The list type is set before loadList so that the right list is loaded.
    guide->setListType(list);
    guide->loadList();
    if (!guide->isVisible())
        guide->showWithoutFocus();
}

void GridGuides::enteredCodeColumn(int codeEntryMode)
{
    MaterialGuideAccess* guide = host_.materialGuide();
    // In item-code mode, a material guide that is not listing classifications is sent
    // ShowItemInGuide(0) whether or not automatic display is on.
    if (guide && codeEntryMode == ItemCodes && !guide->listsClassifications())
        guide->ShowItemInGuide(0);
    if (guide && automatic()) {
        if (codeEntryMode == WorkItemNumbers)
            guide->hide();
        else
            guide->showWithoutFocus();
    }
    // The code column has no code guide list, so the code guide hides while automatic display is
    // on.
    hideCodeGuide();
}

void GridGuides::codeEntryModeSwitched(int codeEntryMode)
{
    MaterialGuideAccess* guide = host_.materialGuide();
    if (!guide)
        return;
    if (codeEntryMode == WorkItemNumbers) {
        hideMaterialGuide();
        return;
    }
    guide->ShowItemInGuide(0);
    if (automatic())
        guide->showWithoutFocus();
}

bool GridGuides::guideKey(int key, const QString& field, int codeEntryMode)
{
    const bool codeColumn = field.compare(QLatin1String(fld::fHinCD), Qt::CaseInsensitive) == 0;
    MaterialGuideAccess* material = host_.materialGuide();
    // F1 in the code column brings up the material guide and gives it focus, even with automatic
    // display off.
    if (codeColumn && key == Qt::Key_F1 && material) {
        if (!material->isVisible())
            material->showWithoutFocus();
        material->focusList();
        return true;
    }
    if (codeColumn && key == Qt::Key_F5 && codeEntryMode == PickedItems && material) {
        material->pressPanelView();
        return true;
    }
    const int list = codeGuideListOf(field, codeEntryMode);
    // Any other key, or a column without a list, returns false so that the grid goes on handling
    // the key.
    if (key != Qt::Key_F1 || list < 0 || !host_.codeGuide())
        return false;
    focusCodeGuide(list);
    return true;
}

void GridGuides::focusCodeGuide(int list)
{
    // Dereferenced without a check: guideKey calls this only after it has seen that the host has a
    // code guide.
    CodeGuideAccess& guide = *host_.codeGuide();
    guide.setListType(list);
    guide.loadList();
    if (!guide.isVisible())
        guide.showWithoutFocus();
    guide.focusList();
}

void GridGuides::follow(int list, const QString& code)
{
    CodeGuideAccess* guide = host_.codeGuide();
    // The guide moves only while it shows the list the code belongs to; otherwise it stays where
    // it is.
    if (guide && guide->isVisible() && guide->listType() == list)
        guide->locate(code);
}

std::optional<int> GridGuides::searchItemNumber(
    const QString& text, const std::function<std::optional<int>(const QString&)>& withoutGuide)
{
    // The guide's answer is returned even when it is empty; withoutGuide is used only when there
    // is no material guide.
    if (MaterialGuideAccess* guide = host_.materialGuide())
        return guide->searchItemNumber(text);
    return withoutGuide(text);
}

// A classification typed into the code cell is answered in the material guide, which comes up
// when it is hidden: nothing else shows what became of the number.
void GridGuides::showClassificationInGuide(int code)
{
    MaterialGuideAccess* guide = host_.materialGuide();
    if (!guide)
        return;
    guide->ShowItemInGuide(code);
    if (!guide->isVisible())
        guide->showWithoutFocus();
}

void GridGuides::showInMaterialGuide(int code)
{
    // This does not bring the guide up, unlike showClassificationInGuide.
    if (MaterialGuideAccess* guide = host_.materialGuide())
        guide->ShowItemInGuide(code);
}

} // namespace rova::editor
