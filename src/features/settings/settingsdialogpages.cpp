// Building the pages and controls of the settings dialog.

#include "features/settings/settingsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/choicegroup.h"
#include "controls/colorswatch.h"
#include "controls/fontchoice.h"
#include "controls/formbuilder.h"
#include "features/settings/guidelookeditor.h"
#include "model/costrangecheck.h"
#include "model/schema/coverfieldspecs.h"
#include "model/unitpriceroundingentries.h"
#include "platform/ui/bytelimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Kind = rova::settings::SettingsFieldBinder::Kind;
using rova::controls::FormBuilder;
using rova::controls::named;
using rova::controls::stretch;

namespace rova::settings {

namespace {

// Captions and codes are matched by position, so the first rounding caption stores code "1" and
// the third stores "3". Every rounding group on the estimate and input pages pairs
// kRoundingChoices with kCodes123.
const QStringList kRoundingChoices = {u"四捨五入"_s, u"切り捨て"_s, u"切り上げ"_s};
// Stored codes for the three- and two-choice radio groups; item i of a group's captions is stored
// as entry i of these lists.
const QStringList kCodes123 = {u"1"_s, u"2"_s, u"3"_s};
const QStringList kCodes12 = {u"1"_s, u"2"_s};

/// A page of the dialog, made without parent as the tab widget takes it over.
QWidget* newPage(const char* name)
{
    return named(new QWidget, name);
}

/// A titled box of a page, made without parent as the page's layout takes it over.
QGroupBox* newBox(const char* name, const QString& title)
{
    return named(new QGroupBox(title), name);
}

} // namespace

// Builds the seven tabs in a fixed order, which also fixes their tab indices. Each build method
// makes its controls inside its own page. Bound controls are registered with binder_ as they are
// made, so once this returns binder_ holds every field-bound control of the dialog. The cost tab's
// widget is also kept in costPage_, and the OK button runs save().
void SettingsDialog::buildControls(const FormBuilder& form)
{
    pages_ = form.make<QTabWidget>("PageControl1");
    pages_->addTab(buildEstimatePage(form), u"見積"_s);
    pages_->addTab(buildInputPage(form), u"明細入力"_s);
    pages_->addTab(buildDisplayPage(form), u"表示"_s);
    pages_->addTab(costPage_ = buildCostPage(form), u"経費"_s);
    pages_->addTab(buildReportPage(form), u"ﾚﾎﾟｰﾄ"_s);
    pages_->addTab(buildDrivePage(form), u"ﾄﾞﾗｲﾌﾞ"_s);
    pages_->addTab(buildSystemPage(form), u"ｼｽﾃﾑ"_s);
    const auto buttons = form.okCancel("Button2", "Button1", [this] { save(); });
    setLayout(form.column({pages_, form.row({stretch, buttons.ok, buttons.cancel})}));
}

// Makes the line edit, limits it to maxLength through ByteLimit with a validator chosen by kind,
// and registers it with binder_. Integer boxes accept only 0 to 99999999, so "-1" cannot be typed.
// Number boxes accept 0 to 1e12 with up to four decimals.
QLineEdit* SettingsDialog::bindEdit(
    const FormBuilder& form, QAnyStringView name, const QString& field, Kind kind, int maxLength)
{
    auto* edit = form.make<QLineEdit>(name);
    // A key or paste that would pass the box's length is refused whole, never cut.
    if (kind == Kind::Text)
        ui::ByteLimit::install(*edit, maxLength);
    else if (kind == Kind::Integer)
        ui::ByteLimit::install(*edit, maxLength, new QIntValidator(0, 99999999));
    else
        ui::ByteLimit::install(*edit, maxLength, new QDoubleValidator(0, 1e12, 4));
    binder_.bindEdit(edit, field, kind);
    return edit;
}

// The group is parented to the form's parent, and its object name is taken from the Latin-1
// `name`. `shownWhenEmpty` is only displayed. The binder writes it to the record only if the user
// clicks the group.
controls::ChoiceGroup* SettingsDialog::bindChoice(const FormBuilder& form, const char* name,
    const QString& title, const QStringList& items, const QStringList& codes, const QString& field,
    const QString& shownWhenEmpty)
{
    auto* group
        = new controls::ChoiceGroup(QString::fromLatin1(name), title, items, codes, form.parent());
    binder_.bindChoice(group, field, shownWhenEmpty);
    return group;
}

// Builds the estimate page. Its edits and three radio groups are bound to the record. The company
// name box is not bound.
QWidget* SettingsDialog::buildEstimatePage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs1");
    const FormBuilder form = dialog.inside(page);
    QLineEdit* era = bindEdit(form, "DbNengo", fld::fNengo, Kind::Text, 4);
    QLineEdit* eraOffset = bindEdit(form, "DbWa", fld::fWa, Kind::Integer, 4);
    taxRate_ = bindEdit(form, "DbZRitsu", fld::fZRitsu, Kind::Integer, 3);
    companyCode_ = bindEdit(form, "DbSyaCD", fld::fSyaCD, Kind::Integer, 4);
    // Read-only and never registered with binder_: it only shows a name and is never written back.
    companyName_ = form.make<QLineEdit>("EdSyaMei");
    companyName_->setReadOnly(true);
    QLineEdit* adjustmentKind = bindEdit(form, "DbHaHin", fld::fHaHin, Kind::Integer, 4);
    QLineEdit* adjustmentCode = bindEdit(form, "DbHaHinCD", fld::fHaHinCD, Kind::Integer, 5);
    auto* labour = new QHBoxLayout;
    // Builds five labour-price boxes, DbRou1 to DbRou5, bound to fRou1 to fRou5 and captioned 'A'
    // + n - 1. For example, n = 1 gives "A" and n = 5 gives "E".
    for (int n = 1; n <= 5; ++n) {
        QLineEdit* price = bindEdit(form, "DbRou" + QByteArray::number(n),
            fld::fRou + QString::number(n), Kind::Number, model::schema::kLabourPriceWidth);
        labour->addWidget(form.caption(QString(QChar(u'A' + n - 1)), price));
        labour->addWidget(price);
    }
    QFormLayout* fields = form.fields({
        {u"年号"_s, era},
        {u"和暦計算値"_s, eraOffset},
        {u"消費税率(％)"_s, taxRate_},
        {u"自社名 初期値"_s, form.row({companyCode_, companyName_, stretch})},
        {u"端数調整品番"_s,
            form.row({u"品種"_s, adjustmentKind, u"品ｺｰﾄﾞ"_s, adjustmentCode, stretch})},
        {u"労務単価"_s, labour},
    });
    // The shown defaults are codes, not positions. rJyun has the codes "0" and "1" but shows "1",
    // so an empty fJyun selects the second choice. If the user never clicks, nothing is written.
    page->setLayout(form.column({fields,
        bindChoice(
            form, "rZHasu", u"消費税 端数処理"_s, kRoundingChoices, kCodes123, fld::fZHasu, u"1"_s),
        bindChoice(form, "rZSyori", u"消費税 自動計算"_s, {u"する"_s, u"しない"_s}, kCodes12,
            fld::fZSyori, u"1"_s),
        bindChoice(form, "rJyun", u"見積出力順序"_s, {u"標準"_s, u"工事項目番号順"_s},
            {u"0"_s, u"1"_s}, fld::fJyun, u"1"_s),
        stretch}));
    return page;
}

// Builds the detail-input page. Both decimal combos are bound with items equal to their codes: an
// empty fSuSyo shows "3" and an empty fTanSyo shows "1". The subtotal text and the labour-factor
// slot are not bound to the record. The subtotal text's length limit comes from the registry
// values.
QWidget* SettingsDialog::buildInputPage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs2");
    const FormBuilder form = dialog.inside(page);
    QComboBox* qtyDecimals = form.comboBox("cSuSyo", {u"0"_s, u"1"_s, u"2"_s, u"3"_s});
    QComboBox* unitPriceDecimals = form.comboBox("cTanSyo", {u"0"_s, u"1"_s});
    binder_.bindCombo(qtyDecimals, fld::fSuSyo, u"3"_s);
    binder_.bindCombo(unitPriceDecimals, fld::fTanSyo, u"1"_s);
    subtotalText_ = form.make<QLineEdit>("eSumStr");
    subtotalText_->setMaxLength(model::SettingsRegistryValues::kSubtotalTextLength);
    // Index 0 means always ask; indices 1 to 5 are the five labour-factor slots.
    labourFactorSlot_ = form.comboBox("cKakeKu",
        {u"常に選択"_s, u"歩掛１"_s, u"歩掛２"_s, u"歩掛３"_s, u"歩掛４"_s, u"歩掛５"_s});

    // rKouRen shows code "0", its first choice, when empty. rTaniMd shows "2", its second choice,
    // when empty.
    QVBoxLayout* left = form.column({
        form.row({u"小数点以下桁数  数量"_s, qtyDecimals, u"単価"_s, unitPriceDecimals, stretch}),
        bindChoice(
            form, "rSuHa", u"数量端数処理"_s, kRoundingChoices, kCodes123, fld::fSuHa, u"1"_s),
        bindChoice(
            form, "rKinHa", u"金額端数処理"_s, kRoundingChoices, kCodes123, fld::fKinHa, u"1"_s),
        bindChoice(form, "rGSyori", u"原価計算設定"_s, {u"原価数量×原価"_s, u"見積数量×原価"_s},
            kCodes12, fld::fGSyori, u"1"_s),
        bindChoice(form, "rYusen", u"明細第１画面"_s, {u"項目優先"_s, u"品名優先"_s}, kCodes12,
            fld::fYusen, u"1"_s),
        bindChoice(form, "rKouRen", u"項目名称の連動"_s,
            {u"連動する"_s, u"連動しない"_s, u"記入しない"_s}, {u"0"_s, u"1"_s, u"2"_s},
            fld::fKouRen, u"0"_s),
        bindChoice(form, "rTaniMd", u"単位「式」の数量"_s, {u"手動入力"_s, u"自動入力"_s}, kCodes12,
            fld::fTaniMd, u"2"_s),
        form.label("autoCodeCaption", u"品ｺｰﾄﾞ未入力時に自動でｺｰﾄﾞをｾｯﾄ"_s),
        form.row({u"品ｺｰﾄﾞ"_s, bindEdit(form, "DbAHinCD", fld::fAHinCD, Kind::Integer, 5),
            u"品種ｺｰﾄﾞ"_s, bindEdit(form, "DbAHsyCD", fld::fAHsyCD, Kind::Integer, 4), stretch}),
        form.row({u"小計行 文字"_s, subtotalText_, stretch}),
        form.row({u"歩掛 初期値"_s, labourFactorSlot_, stretch}),
        stretch,
    });
    QVBoxLayout* right
        = form.column({buildUnitPriceRoundingBox(form), buildLayoutBox(form), stretch});
    page->setLayout(form.row({left, right}));
    return page;
}

// Builds six combos, ComboT1 to ComboT6. Band index b gets the entries of
// unitPriceRoundingEntries(b + 1), so the first band "1～99" asks for entries 1. The combos go into
// unitPriceRounding_ in band order and are not bound to the record. The form layout is installed
// on the box by its constructor.
QWidget* SettingsDialog::buildUnitPriceRoundingBox(const FormBuilder& page)
{
    QGroupBox* box = newBox("unitPriceRoundingBox", u"金額設定、複合、計算式の単価端数処理"_s);
    const FormBuilder form = page.inside(box);
    auto* fields = new QFormLayout(box);
    const QStringList bands = {u"1～99"_s, u"100～999"_s, u"1,000～9,999"_s, u"10,000～99,999"_s,
        u"100,000～999,999"_s, u"1,000,000～"_s};
    for (int band = 0; band < bands.size(); ++band) {
        QComboBox* combo = form.comboBox(
            "ComboT" + QByteArray::number(band + 1), model::unitPriceRoundingEntries(band + 1));
        unitPriceRounding_.append(combo);
        fields->addRow(form.caption(bands[band], combo), combo);
    }
    fields->addRow(
        form.button("Button8", u"初期設定に戻す"_s, [this] { resetUnitPriceRounding(); }));
    return box;
}

// The estimate radio starts checked. The pattern combo holds six items: index 0 is the normal
// estimate and indices 1 to 5 are the user patterns. Button7 runs editColumnLayout().
QWidget* SettingsDialog::buildLayoutBox(const FormBuilder& page)
{
    QGroupBox* box = newBox("layoutBox", u"明細項目 初期設定"_s);
    const FormBuilder form = page.inside(box);
    estimateLayout_ = form.make<QRadioButton>("RbMei1", u"見積書"_s);
    invoiceLayout_ = form.make<QRadioButton>("RbMei2", u"請求書"_s);
    compoundLayout_ = form.make<QRadioButton>("RbMei3", u"複合単価入力用"_s);
    estimateLayout_->setChecked(true);
    estimatePattern_ = form.make<QComboBox>("CbMeiPat");
    estimatePattern_->addItem(u"見積書（通常）"_s);
    for (int n = 1; n <= 5; ++n)
        estimatePattern_->addItem(u"ユーザーパターン"_s + QString::number(n));
    QPushButton* edit
        = form.button("Button7", u"明細項目設定..."_s, [this] { editColumnLayout(); });
    box->setLayout(form.column({form.row({estimateLayout_, estimatePattern_, stretch}),
        invoiceLayout_, compoundLayout_, edit}));
    return box;
}

// Two guide look editors are parented to the page. Each receives eight object names for its
// controls and a sample line to preview. None of their controls is registered with binder_.
QWidget* SettingsDialog::buildDisplayPage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs3");
    const FormBuilder form = dialog.inside(page);
    QVBoxLayout* left = form.column({buildLineColorsBox(form), buildFontsBox(form), stretch});
    materialGuide_ = new GuideLookEditor(u"材料ｶﾞｲﾄﾞ"_s,
        {"cbZFont", "cbZFSize", "ShGBack", "LbGFont", "LbGSelect", "BtGBack", "BtGFont",
            "BtGSelect"},
        u"1001 ああああああ"_s, page);
    codeGuide_ = new GuideLookEditor(u"ｺｰﾄﾞｶﾞｲﾄﾞ"_s,
        {"cbCFont", "cbCFSize", "ShCBack", "LbCFont", "LbCSelect", "BtCBack", "BtCFont",
            "BtCSelect"},
        u"999 ああああああ"_s, page);
    page->setLayout(form.row({left, form.column({materialGuide_, codeGuide_, stretch})}));
    return page;
}

// Grid layout: the line-kind list sits in cell (0,0) beside the colour and bold choices in (0,1).
// Rows 1 and 2 span both columns for the auto-master colour and the row-number colours. None of
// these controls is bound to the record.
QWidget* SettingsDialog::buildLineColorsBox(const FormBuilder& page)
{
    QGroupBox* box = newBox("lineColorsBox", u"明細行の色"_s);
    const FormBuilder form = page.inside(box);
    lineKindList_ = form.make<QListWidget>("LbLineKinds");
    lineKindList_->setMaximumHeight(150);
    lineKindText_ = new controls::ColorSwatch(u"ShCol1"_s, box);
    lineKindBackground_ = new controls::ColorSwatch(u"ShCol2"_s, box);
    lineKindBold_ = form.make<QCheckBox>("cBold", u"太字"_s);
    autoMasterColor_ = new controls::ColorSwatch(u"shAuto"_s, box);
    rowNumberText_ = new controls::ColorSwatch(u"ShGyoF"_s, box);
    rowNumberBackground_ = new controls::ColorSwatch(u"ShgyoB"_s, box);
    rowNumberBold_ = form.make<QCheckBox>("cGyoBold", u"太字"_s);
    QFormLayout* choice = form.fields({
        {u"文字色"_s, lineKindText_},
        {u"背景色"_s, lineKindBackground_},
        {QString(), lineKindBold_},
    });
    auto* layout = new QGridLayout(box);
    layout->addWidget(lineKindList_, 0, 0);
    layout->addLayout(choice, 0, 1);
    layout->addLayout(form.row({u"ｵｰﾄﾏｽﾀの色"_s, autoMasterColor_, stretch}), 1, 0, 1, 2);
    layout->addLayout(form.row({u"行番号欄の色  文字"_s, rowNumberText_, u"背景"_s,
                          rowNumberBackground_, rowNumberBold_, stretch}),
        2, 0, 1, 2);
    return box;
}

// The size lists run from 7 to 36 for detail lines and item masters, but only from 7 to 16 for the
// cover screen.
QWidget* SettingsDialog::buildFontsBox(const FormBuilder& page)
{
    QGroupBox* box = newBox("fontsBox", u"ﾌｫﾝﾄ"_s);
    lineFont_ = controls::FontChoice::fontList("Combo1", box);
    lineFontSize_ = controls::FontChoice::sizeList("Combo2", 7, 36, box);
    itemsFont_ = controls::FontChoice::fontList("cbFont2", box);
    itemsFontSize_ = controls::FontChoice::sizeList("cbSize2", 7, 36, box);
    coverFont_ = controls::FontChoice::fontList("CbKenFont", box);
    coverFontSize_ = controls::FontChoice::sizeList("CbKenSize", 7, 16, box);
    const FormBuilder form = page.inside(box);
    box->setLayout(form.fields({
        {u"明細行のﾌｫﾝﾄ"_s, form.row({lineFont_, lineFontSize_, stretch})},
        {u"品名ﾏｽﾀ"_s, form.row({itemsFont_, itemsFontSize_, stretch})},
        {u"表紙画面のﾌｫﾝﾄ"_s, form.row({coverFont_, coverFontSize_, stretch})},
    }));
    return box;
}

// Row 0 of the grid holds the column captions. Cost range r takes grid row r, with its first and
// last code boxes bound to the fields named by CostRangeCheck.
QWidget* SettingsDialog::buildCostPage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs4");
    const FormBuilder form = dialog.inside(page);
    auto* grid = new QGridLayout;
    grid->addWidget(form.label("firstCodeCaption", u"開始ｺｰﾄﾞ"_s), 0, 1);
    grid->addWidget(form.label("lastCodeCaption", u"終了ｺｰﾄﾞ"_s), 0, 2);
    const QStringList classes
        = {u"労務費"_s, u"諸経費"_s, u"その他１"_s, u"その他２"_s, u"その他"_s};
    for (int range = 1; range <= model::CostRangeCheck::kRanges; ++range) {
        QLineEdit* first = bindEdit(form, "DbBunS" + QByteArray::number(range),
            model::CostRangeCheck::firstField(range), Kind::Integer, 5);
        QLineEdit* last = bindEdit(form, "DbBunE" + QByteArray::number(range),
            model::CostRangeCheck::lastField(range), Kind::Integer, 5);
        // Two ranges share one class, (r - 1) / 2. For example, range 5 gives index 2 and the
        // caption "5  その他１". With five classes this holds for up to ten ranges.
        const QString caption = QString::number(range) + u"  "_s + classes[(range - 1) / 2];
        grid->addWidget(form.caption(caption, first), range, 0);
        grid->addWidget(first, range, 1);
        grid->addWidget(last, range, 2);
    }
    QFormLayout* names = form.fields({
        {u"その他１の名称"_s, bindEdit(form, "DbBunMei1", fld::fBunMei1, Kind::Text, 20)},
        {u"その他２の名称"_s, bindEdit(form, "DbBunMei2", fld::fBunMei2, Kind::Text, 20)},
    });
    page->setLayout(form.column(
        {form.label("costClassesCaption", u"経費の分類 （品種 9900）"_s), grid, names, stretch}));
    return page;
}

// Builds ten report boxes, ePPat1 to ePPat10, bound to fPPat1 to fPPat10. They are kept in
// reportFiles_ in slot order. The underscore option is not bound to the record.
QWidget* SettingsDialog::buildReportPage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs5");
    const FormBuilder form = dialog.inside(page);
    auto* files = new QFormLayout;
    for (int slot = 1; slot <= 10; ++slot) {
        QLineEdit* edit = bindEdit(form, "ePPat" + QByteArray::number(slot),
            fld::fPPat + QString::number(slot), Kind::Text, 32);
        reportFiles_.append(edit);
        files->addRow(form.caption(QString::number(slot), edit), edit);
    }
    QPushButton* browse = form.button("SpBtn1", u"参照..."_s, [this] { browseReportFile(); });
    browse->setFocusPolicy(Qt::NoFocus); // the report box being chosen for keeps the focus
    hideUnderscore_ = form.make<QCheckBox>("cHinUBFlg", u"\"_\"を印刷しない"_s);
    page->setLayout(form.column({form.label("reportFilesCaption", u"ﾚﾎﾟｰﾄ ﾌｧｲﾙ名"_s), files,
        form.row({browse, stretch}), hideUnderscore_, stretch}));
    return page;
}

// The QFormLayout constructor installs itself as the page's layout. Each tuple names an edit, its
// browse button, a caption and the member pointer that receives the edit. None of the folder boxes
// is bound to the record.
QWidget* SettingsDialog::buildDrivePage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs6");
    const FormBuilder form = dialog.inside(page);
    auto* fields = new QFormLayout(page);
    const std::tuple<const char*, const char*, QString, QLineEdit**> boxes[] = {
        {"eMstDir", "BtMstDir", u"ﾏｽﾀ"_s, &mastersFolder_},
        {"eDatDir", "BtDatDir", u"保管"_s, &estimatesFolder_},
        {"eRepDir", "BtRepDir", u"ﾚﾎﾟｰﾄ"_s, &reportsFolder_},
        {"eHbkDir", "BtHbkDir", u"品名退避"_s, &itemsBackupFolder_},
    };
    for (const auto& [editName, buttonName, caption, edit] : boxes) {
        // Stores the new edit into the member first (mastersFolder_ and the others), then uses it
        // locally.
        QLineEdit* folder = *edit = form.make<QLineEdit>(editName);
        folder->setMinimumWidth(320);
        QPushButton* browse
            = form.button(buttonName, u"参照..."_s, [this, folder] { browseFolder(folder); });
        fields->addRow(form.caption(caption, folder), form.row({folder, browse, stretch}));
    }
    return page;
}

// Both controls are left unbound. The file-name group's codes "0" to "2" follow its three
// captions.
QWidget* SettingsDialog::buildSystemPage(const FormBuilder& dialog)
{
    QWidget* page = newPage("Tbs7");
    const FormBuilder form = dialog.inside(page);
    fileNameDefault_ = new controls::ChoiceGroup(u"rIniFName"_s, u"ﾌｧｲﾙ名の初期値"_s,
        {u"見積No."_s, u"工事名"_s, u"空白"_s}, {u"0"_s, u"1"_s, u"2"_s}, page);
    tableInput_ = form.make<QCheckBox>("cDEdit", u"表形式入力"_s);
    page->setLayout(form.column({fileNameDefault_, tableInput_, stretch}));
    return page;
}

} // namespace rova::settings
