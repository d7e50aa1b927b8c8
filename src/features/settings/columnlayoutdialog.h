#pragma once

#include "features/settings/columnlayoutdraft.h"
#include "model/columnlayoutentry.h"
#include "model/gridlayoutno.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace rova::controls {
class BlockMoveList;
class FormBuilder;
} // namespace rova::controls

namespace rova::settings {

/// The column-layout dialog (明細項目の初期設定): which detail-line columns a
/// grid layout shows, in which order and how wide. Default mode edits a
/// layout's default file in the work folder (SetLayout); shown-layout mode
/// edits the layout an estimate window shows and may make it the default
/// (LoadShownGridColumns).
class ColumnLayoutDialog : public QDialog {
    Q_OBJECT
public:
    /// Loads a written layout file into the estimate window for a layout:
    /// the window's grid then shows it.
    using ApplyLayoutFile = std::function<void(const QString& file, model::GridLayoutNo layout)>;

    ColumnLayoutDialog(const QString& workFolder, QWidget* owner = nullptr);

    /// The name of the user pattern; set before SetLayout, read after OK.
    const QString& patternName() const { return patternName_; }
    void setPatternName(const QString& name) { patternName_ = name; }

    /// Default mode: shows the layout's default file, or the built-in list
    /// when there is none. Throws std::runtime_error when the file cannot be
    /// read.
    void SetLayout(model::GridLayoutNo layout);
    /// Shown-layout mode: the columns the estimate window's grid shows, with
    /// their widths; OK writes them and hands the file to `apply`.
    void LoadShownGridColumns(model::GridLayoutNo layout,
        const model::ColumnLayoutList& gridColumns, ApplyLayoutFile apply);

    /// The shown columns with their widths, in order.
    model::ColumnLayoutList shownColumns() const;

private:
    void buildControls(const controls::FormBuilder& form);
    QWidget* buildMoveButtons(const controls::FormBuilder& form);
    QWidget* buildBottomButtons(const controls::FormBuilder& form);
    void connectLists();
    QString layoutTitle(bool shownMode) const;

    bool ReadLayoutFile();
    void WriteLayoutFile(const QString& path);
    void fillList(const QList<int>& columns);
    QList<int> listedColumns() const;
    void syncDraftColumns();

    void updateShownButtons();
    void updateAddButton();
    void addColumn();
    void removeColumn();
    void moveUp();
    void moveDown();
    void resetColumns();
    void renamePattern();
    void saveDefault();
    void applyShown();
    void storeWidth();
    void redrawSource();
    int selectedCatalogueIndex() const;
    bool filterWidthKey(QKeyEvent& event);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString workFolder_;
    model::GridLayoutNo layout_ = model::glEstimate;
    bool shownMode_ = false;
    ApplyLayoutFile apply_;
    ColumnLayoutDraft draft_;
    QString patternName_;

    QLabel* shownCaption_ = nullptr;
    controls::BlockMoveList* shownList_ = nullptr;
    QListWidget* catalogueList_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QCheckBox* makeDefault_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* shownOkButton_ = nullptr;
};

} // namespace rova::settings
