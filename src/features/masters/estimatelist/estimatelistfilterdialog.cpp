/*
 * Builds and runs the estimate list's filter dialog: two radio groups, six date edits, three code
 * pickers and two generation boxes, laid out in two columns above OK and Cancel. The constructor
 * builds every widget first and only then fills them from its copy of the filter, since the
 * presets need the edits and boxes to exist. OK runs confirm, which checks the dates, then the
 * codes, and writes the controls' values into the copy only when both pass; edit copies it back to
 * the caller on OK alone.
 */
#include "features/masters/estimatelist/estimatelistfilterdialog.h"

#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "documents/datamodule.h"
#include "features/masters/estimatelist/editleavecheck.h"
#include "features/masters/estimatelist/estimatelistdatecheck.h"
#include "model/schema/fieldnames.h"
#include "platform/db/tableopenscope.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

enum DateEdit { StartYear, StartMonth, StartDay, EndYear, EndMonth, EndDay };

// Reads every row of a master table into picker rows: the code as a number and as the first cell,
// then each of `fields` as further cells, and `nameField` as the row's name. The open scope lasts
// over the whole walk.
std::vector<FilterMasterRow> rowsOf(db::Table& table, const char* codeField,
    std::initializer_list<const char*> fields, const char* nameField)
{
    const db::TableOpenScope scope(table);
    std::vector<FilterMasterRow> rows;
    for (table.first(); !table.eof(); table.next()) {
        FilterMasterRow row{table.field(codeField).asInteger(), {table.field(codeField).asString()},
            table.field(nameField).asString()};
        for (const char* field : fields)
            row.cells << table.field(field).asString();
        rows.push_back(std::move(row));
    }
    return rows;
}

/// A group box of radio buttons, item i checked for value i.
QButtonGroup* radioGroup(const controls::FormBuilder& form, QBoxLayout& into, const char* name,
    const QString& title, const QStringList& items)
{
    auto* box = form.make<QGroupBox>(name, title);
    auto* group = new QButtonGroup(box);
    auto* layout = new QHBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    into.addWidget(box);
    return group;
}

void checkItem(QButtonGroup& group, int value)
{
    // A value with no button, such as a negative one or one past the items, checks button 0, the
    // first item (全て in both groups).
    QAbstractButton* button = group.button(value);
    (button ? button : group.button(0))->setChecked(true);
}

QGroupBox* codeBox(const controls::FormBuilder& form, const char* name, const QString& title,
    const FilterCodePicker& picker)
{
    auto* box = form.make<QGroupBox>(name, title);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form.row({picker.edit(), picker.label(), controls::stretch}));
    layout->addWidget(picker.list());
    return box;
}

} // namespace

FilterMasters ReadFilterMasters(documents::DataModule& data)
{
    return {rowsOf(data.TblTis(), fld::fTeiCD, {fld::fTei1, fld::fTei2}, fld::fTei1),
        rowsOf(data.TblTnt(), fld::fTanCD, {fld::fTMei}, fld::fTMei),
        rowsOf(data.TblSya(), fld::fCD, {fld::fMei1, fld::fMei2}, fld::fMei1)};
}

EstimateListFilterDialog::EstimateListFilterDialog(
    const EstimateListFilter& filter, FilterMasters masters, QWidget* owner)
    : QDialog(owner)
    , filter_(filter)
{
    const controls::FormBuilder form(this, "FrmSibo", u"絞り込み設定"_s);
    auto* left = new QVBoxLayout;
    orderState_ = radioGroup(form, *left, "rJyuKu", u"１．受注区分"_s, {u"全て"_s, u"未定"_s, u"受注"_s, u"失注"_s});
    kind_ = radioGroup(form, *left, "rMisKu", u"２．見積区分"_s, {u"全て"_s, u"見積書"_s, u"請求書"_s, u"その他"_s});
    left->addWidget(makeDates());
    left->addWidget(makeGenerations());
    left->addStretch();
    // Each picker takes its master's rows by move, so `masters` is left empty once the three
    // pickers are built.
    customer_ = std::make_unique<FilterCodePicker>(form, FilterCodeGroup{"eTeiCD", "LbTei", "DBGrdTis",
        {u"ｺｰﾄﾞ"_s, u"提出先（上）"_s, u"提出先（下）"_s}, u"提出先ｺｰﾄﾞ "_s, 4, std::move(masters.customers)});
    person_ = std::make_unique<FilterCodePicker>(form, FilterCodeGroup{"eTanCD", "LbTan", "DBGrdTnt",
        {u"ｺｰﾄﾞ"_s, u"担当者名"_s}, u"担当者ｺｰﾄﾞ "_s, 3, std::move(masters.persons)});
    ownCompany_ = std::make_unique<FilterCodePicker>(form, FilterCodeGroup{"eSyaCD", "LbSya", "DBGrdSya",
        {u"ｺｰﾄﾞ"_s, u"社名"_s, u"名称２"_s}, u"自社名ｺｰﾄﾞ "_s, 0, std::move(masters.ownCompanies)});
    auto* right = new QVBoxLayout;
    right->addWidget(codeBox(form, "GbTei", u"４．提出先"_s, *customer_));
    right->addWidget(codeBox(form, "GbTan", u"５．担当者"_s, *person_));
    right->addWidget(codeBox(form, "GbSya", u"６．自社名"_s, *ownCompany_));
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({left, right}));
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
    // Presets run after every widget exists; the controls hold the filter's values until OK, when
    // confirm reads them back.
    checkItem(*orderState_, filter_.orderState);
    checkItem(*kind_, filter_.kind);
    presetDates();
    customer_->setCode(filter_.customerCode);
    person_->setCode(filter_.personCode);
    ownCompany_->setCode(filter_.ownCompanyCode);
    // A generation box is checked when the list holds its marker: ".qi6" for the current box and
    // ".qi5", one of the older run, for the older box.
    current_->setChecked(filter_.generations.contains(u".qi6"));
    older_->setChecked(filter_.generations.contains(u".qi5"));
    // The size is fixed to the finished layout, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

QWidget* EstimateListFilterDialog::makeDates()
{
    auto* box = new QGroupBox(u"３．提出日付（西暦）"_s, this);
    box->setObjectName(u"GbDate"_s);
    const controls::FormBuilder form = controls::FormBuilder(this).inside(box);
    const char* const names[] = {"eStrYY", "eStrMM", "eStrDD", "eEndYY", "eEndMM", "eEndDD"};
    // Indices 0 and 3 are the years, taking four digits in a wider edit; the others are months and
    // days of two digits.
    for (int i = 0; i < 6; ++i) {
        dates_[i] = form.make<QLineEdit>(names[i]);
        controls::DigitKeyFilter::install(*dates_[i], i % 3 == 0 ? 4 : 2);
        dates_[i]->setMaximumWidth(i % 3 == 0 ? 56 : 36);
    }
    for (int i : {StartMonth, EndMonth}) {
        // The leave check returns false to keep the focus in the edit, showing the refusal first;
        // an empty refusal lets the focus go.
        EditLeaveCheck::install(*dates_[i], [edit = dates_[i]] {
            const QString refusal = MonthEditRefusal(edit->text());
            if (!refusal.isEmpty())
                ui::Messages::error(refusal);
            return refusal.isEmpty();
        });
    }
    for (int i : {StartDay, EndDay}) {
        EditLeaveCheck::install(*dates_[i], [edit = dates_[i]] {
            const QString refusal = DayEditRefusal(edit->text());
            if (!refusal.isEmpty())
                ui::Messages::error(refusal);
            return refusal.isEmpty();
        });
    }
    // 前月 goes one month back and 当月 stays in this month; both fill all six edits.
    QPushButton* previous = form.button("BtZen", u"前月"_s, [this] { setMonth(1); });
    QPushButton* thisMonth = form.button("BtKon", u"当月"_s, [this] { setMonth(0); });
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(form.row({dates_[StartYear], u"年"_s, dates_[StartMonth], u"月"_s,
        dates_[StartDay], u"日から"_s, controls::stretch, previous}));
    layout->addLayout(form.row({dates_[EndYear], u"年"_s, dates_[EndMonth], u"月"_s,
        dates_[EndDay], u"日まで"_s, controls::stretch, thisMonth}));
    return box;
}

QWidget* EstimateListFilterDialog::makeGenerations()
{
    auto* box = new QGroupBox(u"７．ファイルの種類"_s, this);
    box->setObjectName(u"GbFile"_s);
    const controls::FormBuilder form = controls::FormBuilder(this).inside(box);
    current_ = form.make<QCheckBox>("CbV4", u"ﾛｳﾞｧ 6"_s);
    older_ = form.make<QCheckBox>("CbV3", u"ﾛｳﾞｧ 1-5"_s);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(current_);
    layout->addWidget(older_);
    layout->addStretch();
    return box;
}

void EstimateListFilterDialog::presetDates()
{
    // A date of 0 or less leaves its three edits as they are. A yyyymmdd value is split by
    // division, so 12340506 shows 1234, 5 and 6, without leading zeros.
    const auto show = [this](int date, int first) {
        if (date <= 0)
            return;
        dates_[first]->setText(QString::number(date / 10000));
        dates_[first + 1]->setText(QString::number(date / 100 % 100));
        dates_[first + 2]->setText(QString::number(date % 100));
    };
    show(filter_.dateFrom, StartYear);
    show(filter_.dateTo, EndYear);
}

void EstimateListFilterDialog::setMonth(int monthsBack)
{
    // MonthRange turns the day into its month's first and last day, and both are split into the
    // start and end edits the way presetDates splits them.
    const FilterDateRange range = MonthRange(QDate::currentDate().addMonths(-monthsBack));
    for (const auto& [date, first] : {std::pair{range.from, int(StartYear)}, {range.to, int(EndYear)}}) {
        dates_[first]->setText(QString::number(date / 10000));
        dates_[first + 1]->setText(QString::number(date / 100 % 100));
        dates_[first + 2]->setText(QString::number(date % 100));
    }
}

bool EstimateListFilterDialog::codesFound()
{
    // Pickers are checked in screen order and the first one that fails gets the focus; the ones
    // after it are not checked.
    for (FilterCodePicker* picker : {customer_.get(), person_.get(), ownCompany_.get()}) {
        if (!picker->check()) {
            picker->edit()->setFocus();
            return false;
        }
    }
    return true;
}

void EstimateListFilterDialog::confirm()
{
    // Dates come first: a refusal shows its message, puts the focus on the edit it names and
    // leaves the dialog open with the filter unchanged.
    const auto dates = CheckFilterDates({dates_[StartYear]->text(), dates_[StartMonth]->text(),
        dates_[StartDay]->text(), dates_[EndYear]->text(), dates_[EndMonth]->text(), dates_[EndDay]->text()});
    if (const auto* refusal = std::get_if<FilterDateRefusal>(&dates)) {
        ui::Messages::error(refusal->message);
        dates_[int(refusal->field)]->setFocus();
        return;
    }
    if (!codesFound())
        return;
    const FilterDateRange range = std::get<FilterDateRange>(dates);
    // Each exclusive radio group keeps the button checkItem checked or one the user picked, so the
    // ids are 0 to 3, with 0 meaning any.
    filter_.orderState = orderState_->checkedId();
    filter_.kind = kind_->checkedId();
    filter_.dateFrom = range.from;
    filter_.dateTo = range.to;
    filter_.customerCode = customer_->code();
    filter_.personCode = person_->code();
    filter_.ownCompanyCode = ownCompany_->code();
    // With neither box checked the list is empty, and IsListedGeneration then matches no file.
    filter_.generations = generationList(current_->isChecked(), older_->isChecked());
    accept();
}

bool EstimateListFilterDialog::edit(EstimateListFilter& filter, FilterMasters masters, QWidget* owner)
{
    // The dialog lives on the stack for the modal run only; on Cancel `filter` is not touched.
    EstimateListFilterDialog dialog(filter, std::move(masters), owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    filter = dialog.filter();
    return true;
}

} // namespace rova::masters
