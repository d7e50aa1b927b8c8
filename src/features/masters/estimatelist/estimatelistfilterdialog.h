#pragma once

#include "features/masters/estimatelist/estimatelistfilter.h"
#include "features/masters/estimatelist/filtercodepicker.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// The rows of the three masters the filter dialog picks codes from.
struct FilterMasters {
    std::vector<FilterMasterRow> customers; ///< Q8TIS: fTeiCD, fTei1, fTei2
    std::vector<FilterMasterRow> persons; ///< Q6TNT: fTanCD, fTMei
    std::vector<FilterMasterRow> ownCompanies; ///< Q8SYA: fCD, fMei1, fMei2
};

/// The rows of the data module's `TblTis`, `TblTnt` and `TblSya`.
FilterMasters ReadFilterMasters(documents::DataModule& data);

/// The filter dialog of the estimate list (`FrmSibo`, "絞り込み設定"): order state, kind,
/// submission dates, customer, person, own company and the generations.
class EstimateListFilterDialog : public QDialog {
    Q_OBJECT
public:
    EstimateListFilterDialog(const EstimateListFilter& filter, FilterMasters masters, QWidget* owner);

    /// Shows the dialog on `filter`; on OK `filter` takes the values and true is returned.
    static bool edit(EstimateListFilter& filter, FilterMasters masters, QWidget* owner);

    /// The values after OK (the filter's `active` flag is left as it came).
    const EstimateListFilter& filter() const { return filter_; }

private:
    QWidget* makeDates();
    QWidget* makeGenerations();
    void presetDates();
    void setMonth(int monthsBack);
    void confirm();
    bool codesFound();

    EstimateListFilter filter_;
    QButtonGroup* orderState_;
    QButtonGroup* kind_;
    QLineEdit* dates_[6];
    std::unique_ptr<FilterCodePicker> customer_;
    std::unique_ptr<FilterCodePicker> person_;
    std::unique_ptr<FilterCodePicker> ownCompany_;
    QCheckBox* current_;
    QCheckBox* older_;
};

} // namespace rova::masters
