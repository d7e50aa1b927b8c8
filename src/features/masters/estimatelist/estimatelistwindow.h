#pragma once

#include "features/masters/estimatelist/estimatelistfilter.h"
#include "features/masters/estimatelist/estimatelistfiltertext.h"
#include "features/masters/estimatelist/estimatelistmodel.h"
#include "features/masters/estimatelist/estimatelistsort.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace rova::masters {

class EstimateListGrid;
class EstimateListWindow;

/// What the estimate list window needs of its caller.
struct EstimateListSetup {
    QString workFolder; ///< where Q8HYO.dat and pathlog.dat live
    QString folder; ///< the folder listed first
    bool backups = false; ///< list the "~=" backup copies (caption "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙ一覧")
    QString estimatesFolder; ///< DatDir: the first folder history when there is none
    EstimateListNames names; ///< for the filter text
    /// Runs the filter dialog on `filter`; true when it was confirmed. Empty: no dialog.
    std::function<bool(EstimateListFilter& filter, QWidget* owner)> editFilter;
    /// Prints the title list of the rows the window shows (印刷(&P)...). Empty: no printing.
    std::function<void(EstimateListWindow& list)> printTitleList;
};

/// The estimate list (`FrmHyo3`, "見積書一覧"): the estimate files of a folder (and its
/// sub-folders) with their header data, sorted, filtered, searched by title and deleted to the
/// trash; OK hands the chosen files to the caller (`chosenFiles`). Its state is kept in
/// Q8HYO.dat and its folder history in pathlog.dat.
class EstimateListWindow : public QDialog {
    Q_OBJECT
public:
    explicit EstimateListWindow(EstimateListSetup setup, QWidget* owner = nullptr);

    /// Lists the folder again, sorted by the sort box's entry (RefreshEstimateList).
    void RefreshEstimateList();
    /// The files to open after OK: the marked rows in row order, else the current row (in
    /// backups mode always the current row).
    QStringList chosenFiles() const;
    /// The folder listed.
    QString folder() const { return folder_; }
    /// The text of the folder box (`eFldName`).
    QString folderText() const;
    /// The filter the list applies (its generations always).
    const EstimateListFilter& filter() const { return filter_; }
    const EstimateListModel& rows() const { return model_; }

    void done(int result) override;

private:
    QLayout* makeButtons();
    QLayout* makeFolderBar();
    void restoreState();
    void restoreFolderHistory();
    void saveState() const;
    void showFilterText();
    void updateButtons();

    void sortColumn(int column);
    void sortEntryChosen(int entry);
    void openChosen();
    void rememberFolder();
    void changeFolder();
    void folderTextLeft();
    void deleteCurrent();
    bool confirmDeleteOf(const EstimateListRow& row) const;
    void searchTitles();
    void showAll();
    void editFilter();
    void relistFromStart();

    EstimateListSetup setup_;
    QString folder_;
    EstimateListFilter filter_;
    QString titleSearch_;
    EstimateListSortState sort_;
    EstimateListModel model_;
    EstimateListGrid* grid_;
    QComboBox* folderBox_;
    QCheckBox* subFolders_;
    QComboBox* sortBox_;
    QPushButton* open_;
    QPushButton* print_;
    QLabel* status_;
};

} // namespace rova::masters
