#pragma once

#include "documents/documentview.h"
#include "documents/gridlayoutcolumn.h"
#include "features/editor/linepostingstate.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/mergeablemenus.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::formats {
class Row;
}

namespace rova::ui {
class StatusPanels;
struct GridDrawCell;
} // namespace rova::ui

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class CodeEntryWiring;
class EditorHost;
class EditorWiring;
class LineCells;
class LineRowColours;
class CoverPage;

/// The estimate editor window: one MDI child per open estimate, showing an EstimateDocument
/// (its component name is the document's key). It edits the estimate through the document's
/// cursors and tells the frame what it needs through EditorHost.
///
/// This class holds the window's state and field settings and the refresh after an estimate
/// was loaded.
class EstimateEditor : public QWidget, public ui::MergeableMenus, private documents::DocumentView {
    Q_OBJECT
public:
    /// A window showing `document`, in the frame `host`; `registryFile`: the registry stand-in
    /// the window's fonts and colours are read from.
    EstimateEditor(
        EditorHost& host, documents::EstimateDocument& document, const QString& registryFile);
    ~EstimateEditor() override;

    documents::EstimateDocument& document() const { return document_; }
    const QString& key() const;
    QList<ui::GroupedMenu> menusToMerge() const override;

    /// Shows a document just opened: the columns and view state its file brought, the
    /// recalculation it asks for, its grid layout, the cover page and the top level.
    void showOpened();
    /// Shows a new estimate: the cover page, the estimate layout and the top level.
    void showNew();

    /// The frame's key hook for a key meant for `target` inside the window: Enter moves like
    /// Tab (or Down in table input) while no refused cell entry is pending; the key is
    /// remembered as the last key.
    void handleApplicationKey(const QWidget& target, int& key);
    /// A mouse press anywhere: a press into the grid forgets the last key.
    void handleApplicationMouse();
    /// 表形式で入力 is checked.
    bool tableInput() const;
    /// The work-item tree is shown.
    bool treeVisible() const;
    /// ｵｰﾄﾏｽﾀ follows the frame's button.
    void setAutoMaster(bool on);

    // State of the window.
    /// The editing state the grid and the posting handlers share; the fields below name it.
    LinePostingState EditState;
    QStringList SelectedWorkItems; ///< work items chosen for the material totals; empty = all
    int& CodeEntryMode = EditState.codeEntryMode; ///< 0 work-item number, 1 and 2 item code
    int& ErrorColumn = EditState.errorColumn; ///< column of a refused entry; 999 = none
    int& StayColumn = EditState.stayColumn;
    int& InsertLineNo = EditState.insertLineNo;
    bool& CellEditActive = EditState.cellEditActive;
    qint16 LastKey = 0;
    bool LastKeyShifted = false;
    bool& SubItemDetached = EditState.subItemDetached;
    int& EditedLineNo = EditState.editedLineNo;
    bool MaterialTotalsShown = false;
    bool MaterialTotalsFilled = false;
    /// Line fields shown right-aligned (quantities, prices, amount).
    QStringList RightAlignedLineFields;

    // Components other windows use.
    QTabWidget* PgcMis = nullptr;
    QWidget* Tbs1 = nullptr; ///< 表紙
    QWidget* Tbs2 = nullptr; ///< 明細
    QWidget* Tbs4 = nullptr; ///< 材料集計
    QSplitter* Splitter1 = nullptr;
    QTreeWidget* Tree1 = nullptr;
    controls::RecordGrid* DBGrd1 = nullptr; ///< the detail grid on the line table
    QTableWidget* StrGrd1 = nullptr;
    QLineEdit* EditTanHa = nullptr;
    QLineEdit* EditHaName = nullptr;
    QLineEdit* EditZei = nullptr;
    QLineEdit* EditJMei = nullptr;
    QLineEdit* EditTankaMei = nullptr;
    QPushButton* BtSei = nullptr;
    QLabel* LKouNo = nullptr;
    QLabel* LKouName = nullptr;
    QLabel* LGyo = nullptr;
    QLabel* LKin = nullptr;
    QLabel* LGen = nullptr;
    QLabel* LTKin = nullptr;
    QLabel* LTitle1 = nullptr;
    QLabel* LSKin = nullptr;
    QLabel* LMHead = nullptr;
    QLabel* LPNo = nullptr;
    QAction* MnDEdit = nullptr;
    QAction* MnAuto = nullptr;
    QMenu* MnMeiPat = nullptr;
    std::array<QAction*, 6> MnPat{}; ///< MnPat0 to MnPat5
    ui::StatusPanels& StBar5() const { return *stBar5_; }
    /// The cover page 表紙 with the header's boxes.
    CoverPage& coverPage() const { return *cover_; }
    /// The frame the window lives in.
    EditorHost& host() const { return host_; }

    /// Refreshes the page after an estimate was loaded or created; the header table stands on
    /// the estimate's header row.
    void RefreshCoverLabels();

    /// Shows or hides the work-item tree and its splitter.
    void setTreeVisible(bool visible);
    /// Positions the window's header and work-item tables on the estimate.
    void positionOnEstimate();

    /// The line computations, posting handlers, work-item view and tree of the estimate
    /// (frmmisediting.cpp).
    EditorWiring& editing() const { return *editing_; }
    /// The code field's validation: codes fill lines, set items expand (codeentrywiring.cpp).
    CodeEntryWiring& codeEntry() const { return *codeEntry_; }
    /// ShowWorkItem: the detail page shows work item `kouNo` (0 = the top level).
    void ShowWorkItem(int kouNo);
    /// ShowDetailHeader: the print settings of the shown work item.
    void ShowDetailHeader();
    /// Fills the work-item tree from the estimate and shows the top level.
    void FillTreeAndShowTop();

    // The detail grid's cells, keys and column entry (frmmiscells.cpp, frmmisgridkeys.cpp).
    /// The display and input handlers of the line fields.
    LineCells& cells() const { return *cells_; }
    void DBGrd1KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void DBGrd1KeyPress(QChar& key);
    void DBGrd1ColEnter();
    void DBGrd1DrawColumnCell(ui::GridDrawCell& cell);
    /// 上の階層へ: the parent work item, with the cursor on the line that leads to the one left.
    void MnUeKaiClick();
    /// 下の階層へ: the sub-item the current line refers to.
    void MnSitaKaiClick();
    /// The default code and kind of a line typed without a code (settings fAHinCD, fAHsyCD).
    void DefaultCodeForLine();
    /// Splits the current line's amounts into the cost classes.
    void ClassifyCosts();

    // Columns of the detail grid (frmmisgrid.cpp).
    /// The layout number the grid shows: 2 for an invoice (print title 2), 11 to 15 for a
    /// chosen user pattern, else 1.
    int CurrentLayoutNo() const;
    /// Rebuilds the grid's columns from the stored layout `layoutNo` (a layout without rows
    /// keeps the columns) and sets the detail page's caption.
    void ApplyGridLayout(int layoutNo);
    /// The grid's columns as a layout.
    std::vector<documents::GridLayoutColumn> gridLayoutColumns() const;
    /// The grid shows the detail columns a file of generation 1 to 4 carried (layout rows in
    /// column order); none keeps the columns.
    void applyDetailColumns(const std::vector<formats::Row>& rows);
    /// Drops the columns DOS files have no values for (the class amounts to the supply rate
    /// and the tax-included columns).
    void removeDosColumns();
    /// The settings dialog's OK: titles of the other classes, fonts and colours of the grid,
    /// the cover page's font and the pattern names follow the settings.
    void ApplySettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the document asks of its window.
    formats::ViewState viewState() const override;
    std::vector<documents::GridLayoutColumn> gridColumns() const override;

    // Creation (estimateeditor.cpp, estimateeditorfields.cpp, estimateeditorpages.cpp).
    void FormCreate();
    void setupLineFields();
    void setupClassLabels();
    void buildPages();
    QWidget* buildCoverPage();
    QWidget* buildDetailPage();
    QWidget* buildDetailHeaderPanel();
    QWidget* buildMaterialTotalsPage();
    void buildMenus();
    void writeMaterialTotalsTitles();
    void applyTableInputDefault();
    void applyInitialColumns();
    ui::GridColumn gridColumnOf(const documents::GridLayoutColumn& layout) const;
    static documents::GridLayoutColumn layoutColumnOf(const ui::GridColumn& column);
    void setGridColumns(const std::vector<documents::GridLayoutColumn>& columns);
    void showDetailTabCaption();
    void applyGridFonts();
    void applyRowNumberLook();

    void showHeaderDates();
    void applyLoadedView();

    // Detail grid (frmmiscells.cpp, frmmisgridkeys.cpp).
    enum class LineStart { EditCurrent, AppendAtEnd, InsertHere };
    void attachGridHandlers();
    int columnOf(const QString& field) const;
    void showInputGuide(int guide);
    void setCellEditing(bool on);
    void enterGridColumn(int column);
    void cellEditKey(int& key, Qt::KeyboardModifiers modifiers);
    void lineModeKey(int& key, Qt::KeyboardModifiers modifiers);
    void toggleCodeEntryMode();
    bool onLastLine();
    void startLine(LineStart where);
    void returnTo(int& held, int column, int released);
    bool skipsColumn(int column, const QString& field) const;
    void skipColumn(int column);
    void enterOtherColumn(const QString& field);
    void enterCodeColumn();
    void decideCodeEntryMode();

    friend class EditorWiring;

    EditorHost& host_;
    documents::EstimateDocument& document_;
    const QString registryFile_;
    std::unique_ptr<ui::StatusPanels> stBar5_;
    std::unique_ptr<EditorWiring> editing_;
    std::unique_ptr<LineCells> cells_;
    std::unique_ptr<LineRowColours> rowColours_;
    CoverPage* cover_ = nullptr;
    std::unique_ptr<CodeEntryWiring> codeEntry_;
    QList<ui::GroupedMenu> menus_;
};

} // namespace rova::editor
