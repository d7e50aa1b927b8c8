#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace rova::documents {
class EstimateDocument;
}

namespace rova::ui {
class DbComboBox;
class DbEdit;
} // namespace rova::ui

class QLineEdit;

namespace rova::editor {

class LineLookups;

/// The line property sheet 明細ﾌﾟﾛﾊﾟﾃｨ (TFrMeiEd1): every field of the editor's current line
/// in one form on the editor's line data source, with 品名マスタ更新 writing the line into the
/// items master. OK posts the line, ｷｬﾝｾﾙ cancels its changes. Enter moves to the next box,
/// Shift+Enter to the previous one.
class LinePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    /// The sheet on the current line of `document` (in edit state); `workItemName`: the
    /// shown work item's name.
    LinePropertiesDialog(documents::EstimateDocument& document, const QString& workItemName,
        QWidget* owner = nullptr);
    ~LinePropertiesDialog() override;

    /// The editor's line-property command: shows the sheet on the current line (none when the
    /// work item has no line), " [複合単価編集ﾓｰﾄﾞ]" added to the caption in compound-price
    /// edit mode; true when it closed with OK.
    static bool editLine(documents::EstimateDocument& document, const QString& workItemName,
        bool compoundEditMode, QWidget* owner = nullptr);

    /// Button1 ｷｬﾝｾﾙ, Esc: the line's changes are cancelled.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QString& workItemName);
    ui::DbEdit* box(const char* name, const char* field, bool readOnly = false);
    QLineEdit* shownBox(const char* name, int width = 0);
    void applyLineKind();
    void showKindName();
    void showCalcFormulas();
    void showLookups();
    void slotChosen();
    void saveToItemsMaster();
    /// Button2: the typed boxes go into their fields, the line is posted.
    void postLine();
    bool commitBoxes();

    documents::EstimateDocument& document_;
    std::unique_ptr<LineLookups> lookups_;
    ui::DbComboBox* slot_ = nullptr; ///< DbKake1
    QString rememberedSlotName_;
};

} // namespace rova::editor
