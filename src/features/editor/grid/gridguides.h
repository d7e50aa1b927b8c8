#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace rova::editor {

class CodeGuideAccess;
class EditorHost;
class MaterialGuideAccess;

/// The guide windows beside the detail grid: which code guide list goes with each column, the
/// material guide with the code column, automatic guide display (ｶﾞｲﾄﾞ自動表示) and the guide
/// keys F1 and F5. The guides are the frame's; while it has none nothing happens.
class GridGuides {
public:
    explicit GridGuides(EditorHost& host);

    /// The code guide list of a column (-1 for none): construction items for fMei only while
    /// work-item numbers are typed (`codeEntryMode` 0).
    static int codeGuideListOf(const QString& field, int codeEntryMode);

    /// Line mode while browsing: with automatic display both guides hide.
    void browsing();
    /// A column other than the code was entered on a line being edited.
    void enteredColumn(const QString& field, int codeEntryMode);
    /// The code column was entered with `codeEntryMode` decided.
    void enteredCodeColumn(int codeEntryMode);
    /// Home or F8 switched the code column to `codeEntryMode` (0 or 1).
    void codeEntryModeSwitched(int codeEntryMode);
    /// F1 or F5 in a column; true when the key was used.
    bool guideKey(int key, const QString& field, int codeEntryMode);
    /// The code guide moves to `code` when it shows list `list`.
    void follow(int list, const QString& code);
    /// The material guide shows a classification or an item.
    void showInMaterialGuide(int code);
    /// The material guide shows classification `code`, coming up when it is hidden.
    void showClassificationInGuide(int code);
    /// A typed item number searched in the material guide (without one: `withoutGuide`).
    std::optional<int> searchItemNumber(
        const QString& text, const std::function<std::optional<int>(const QString&)>& withoutGuide);

private:
    bool automatic() const;
    void focusCodeGuide(int list);
    void hideCodeGuide();
    void hideMaterialGuide();

    EditorHost& host_;
};

} // namespace rova::editor
