#pragma once

#include "formats/itemexportsettings.h"
#include "formats/itemtextformat.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rova::controls {
class ChoiceGroup;
}
namespace rova::db {
class Session;
}
namespace rova::ui {
class StringGrid;
}

namespace rova::masters {

/// The items text export `TFrmHOut` ("品名ﾃｷｽﾄﾌｧｲﾙ出力"): a code range, the file's kind, the
/// fields and their order (grid "出力ﾌｧｲﾙの項目", rows dragged by their number), the byte
/// counts and record length of fixed-length records; "出力" asks for the file, saves the
/// choices to hinstrV6.dat in the work folder and writes the items of the range
/// (ExportItemsText).
class ItemTextExportDialog : public QDialog {
    Q_OBJECT
public:
    /// `session` reaches the items master in use (RIZIVAD6), `workFolder` holds the settings
    /// file, `masterNo` is the number of the master in use.
    ItemTextExportDialog(
        db::Session& session, QString workFolder, int masterNo, QWidget* owner = nullptr);

    /// The choices as the settings file holds them.
    formats::ItemExportSettings settings() const;

private:
    void buildControls();
    QLayout* buildLayout();
    void applySettings(const formats::ItemExportSettings& settings);
    void setRows(const QList<formats::ItemExportRow>& rows);
    QList<formats::ItemExportRow> rows() const;
    void kindChosen();
    void ShowRecordLengthSum();
    void RenumberOutputRows();
    void addField();
    void deleteRow();
    void rowDragged();
    void output();
    bool rangeOf(int& first, int& last);
    formats::ItemTextFormat format() const;
    void LoadOrSaveItemExportSettings(bool save);
    QString settingsFile() const;

    db::Session& session_;
    QString workFolder_;
    int masterNo_;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    controls::ChoiceGroup* kind_ = nullptr;
    controls::ChoiceGroup* lineBreak_ = nullptr;
    QLineEdit* recordLength_ = nullptr;
    ui::StringGrid* grid_ = nullptr;
    QListWidget* fields_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLabel* sum_ = nullptr;
    QPushButton* output_ = nullptr;
};

} // namespace rova::masters
