// Building the pages and controls of the settings dialog.

#include "features/settings/settingsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/choicegroup.h"
#include "controls/colorswatch.h"
#include "controls/fontchoice.h"
#include "features/settings/guidelookeditor.h"
#include "model/costrangecheck.h"

#include "platform/ui/guarded.h"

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

namespace rova::settings {

namespace {

const QStringList kRoundingChoices = {u"四捨五入"_s, u"切り捨て"_s, u"切り上げ"_s};
const QStringList kCodes123 = {u"1"_s, u"2"_s, u"3"_s};
const QStringList kCodes12 = {u"1"_s, u"2"_s};

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(false);
    return b;
}

QComboBox* codeList(const char* name, const QStringList& codes, QWidget* parent)
{
    auto* list = named(new QComboBox(parent), name);
    list->addItems(codes);
    return list;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

/// Captions of the unit-price rounding codes: band n offers codes 0 to n + 1.
QStringList unitPriceRoundingCodes(int band)
{
    static const QStringList all = {u"初期設定"_s, u"整数"_s, u"10"_s, u"100"_s, u"1,000"_s,
        u"10,000"_s, u"100,000"_s, u"1,000,000"_s};
    return all.mid(0, band + 2);
}

} // namespace

void SettingsDialog::buildControls()
{
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildEstimatePage(), u"見積"_s);
    PageControl1->addTab(buildInputPage(), u"明細入力"_s);
    PageControl1->addTab(buildDisplayPage(), u"表示"_s);
    PageControl1->addTab(TbsCost = buildCostPage(), u"経費"_s);
    PageControl1->addTab(buildReportPage(), u"ﾚﾎﾟｰﾄ"_s);
    PageControl1->addTab(buildDrivePage(), u"ﾄﾞﾗｲﾌﾞ"_s);
    PageControl1->addTab(buildSystemPage(), u"ｼｽﾃﾑ"_s);
    Button2 = named(new QPushButton(u"OK"_s, this), "Button2");
    Button2->setDefault(true);
    Button1 = button("Button1", u"ｷｬﾝｾﾙ"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);
}

QLineEdit* SettingsDialog::bindEdit(
    const char* name, const QString& field, Kind kind, int maxLength, QWidget* parent)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    if (kind == Kind::Integer)
        edit->setValidator(new QIntValidator(0, 99999999, edit));
    else if (kind == Kind::Number)
        edit->setValidator(new QDoubleValidator(0, 1e12, 4, edit));
    binder_.bindEdit(edit, field, kind);
    return edit;
}

controls::ChoiceGroup* SettingsDialog::bindChoice(const char* name, const QString& title,
    const QStringList& items, const QStringList& codes, const QString& field,
    const QString& shownWhenEmpty, QWidget* parent)
{
    auto* group = new controls::ChoiceGroup(QString::fromLatin1(name), title, items, codes, parent);
    binder_.bindChoice(group, field, shownWhenEmpty);
    return group;
}

QWidget* SettingsDialog::buildEstimatePage()
{
    auto* page = named(new QWidget, "Tbs1");
    auto* form = new QFormLayout;
    form->addRow(u"年号"_s, bindEdit("DbNengo", fld::fNengo, Kind::Text, 4, page));
    form->addRow(u"和暦計算値"_s, bindEdit("DbWa", fld::fWa, Kind::Integer, 4, page));
    DbZRitsu = bindEdit("DbZRitsu", fld::fZRitsu, Kind::Integer, 3, page);
    form->addRow(u"消費税率(％)"_s, DbZRitsu);
    DbSyaCD = bindEdit("DbSyaCD", fld::fSyaCD, Kind::Integer, 4, page);
    EdSyaMei = named(new QLineEdit(page), "EdSyaMei");
    EdSyaMei->setReadOnly(true);
    form->addRow(u"自社名 初期値"_s, row({DbSyaCD, EdSyaMei}));
    form->addRow(u"端数調整品番"_s,
        row({label(u"品種"_s, page), bindEdit("DbHaHin", fld::fHaHin, Kind::Integer, 4, page),
            label(u"品ｺｰﾄﾞ"_s, page),
            bindEdit("DbHaHinCD", fld::fHaHinCD, Kind::Integer, 5, page)}));
    auto* labour = new QHBoxLayout;
    for (int n = 1; n <= 5; ++n) {
        labour->addWidget(label(QString(QChar(u'A' + n - 1)), page));
        const QByteArray name = "DbRou" + QByteArray::number(n);
        labour->addWidget(
            bindEdit(name.constData(), fld::fRou + QString::number(n), Kind::Number, 12, page));
    }
    form->addRow(u"労務単価"_s, labour);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(bindChoice(
        "rZHasu", u"消費税 端数処理"_s, kRoundingChoices, kCodes123, fld::fZHasu, u"1"_s, page));
    layout->addWidget(bindChoice("rZSyori", u"消費税 自動計算"_s, {u"する"_s, u"しない"_s},
        kCodes12, fld::fZSyori, u"1"_s, page));
    layout->addWidget(bindChoice("rJyun", u"見積出力順序"_s, {u"標準"_s, u"工事項目番号順"_s},
        {u"0"_s, u"1"_s}, fld::fJyun, u"1"_s, page));
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::buildInputPage()
{
    auto* page = named(new QWidget, "Tbs2");
    cSuSyo = codeList("cSuSyo", {u"0"_s, u"1"_s, u"2"_s, u"3"_s}, page);
    cTanSyo = codeList("cTanSyo", {u"0"_s, u"1"_s}, page);
    binder_.bindCombo(cSuSyo, fld::fSuSyo, u"3"_s);
    binder_.bindCombo(cTanSyo, fld::fTanSyo, u"1"_s);
    eSumStr = named(new QLineEdit(page), "eSumStr");
    eSumStr->setMaxLength(model::SettingsRegistryValues::kSubtotalTextLength);
    cKakeKu = codeList("cKakeKu",
        {u"常に選択"_s, u"歩掛１"_s, u"歩掛２"_s, u"歩掛３"_s, u"歩掛４"_s, u"歩掛５"_s}, page);

    auto* left = new QVBoxLayout;
    left->addLayout(
        row({label(u"小数点以下桁数  数量"_s, page), cSuSyo, label(u"単価"_s, page), cTanSyo}));
    left->addWidget(bindChoice(
        "rSuHa", u"数量端数処理"_s, kRoundingChoices, kCodes123, fld::fSuHa, u"1"_s, page));
    left->addWidget(bindChoice(
        "rKinHa", u"金額端数処理"_s, kRoundingChoices, kCodes123, fld::fKinHa, u"1"_s, page));
    left->addWidget(bindChoice("rGSyori", u"原価計算設定"_s,
        {u"原価数量×原価"_s, u"見積数量×原価"_s}, kCodes12, fld::fGSyori, u"1"_s, page));
    left->addWidget(bindChoice("rYusen", u"明細第１画面"_s, {u"項目優先"_s, u"品名優先"_s},
        kCodes12, fld::fYusen, u"1"_s, page));
    left->addWidget(bindChoice("rKouRen", u"項目名称の連動"_s,
        {u"連動する"_s, u"連動しない"_s, u"記入しない"_s}, {u"0"_s, u"1"_s, u"2"_s}, fld::fKouRen,
        u"0"_s, page));
    left->addWidget(bindChoice("rTaniMd", u"単位「式」の数量"_s, {u"手動入力"_s, u"自動入力"_s},
        kCodes12, fld::fTaniMd, u"2"_s, page));
    left->addWidget(label(u"品ｺｰﾄﾞ未入力時に自動でｺｰﾄﾞをｾｯﾄ"_s, page));
    left->addLayout(row({label(u"品ｺｰﾄﾞ"_s, page),
        bindEdit("DbAHinCD", fld::fAHinCD, Kind::Integer, 5, page), label(u"品種ｺｰﾄﾞ"_s, page),
        bindEdit("DbAHsyCD", fld::fAHsyCD, Kind::Integer, 4, page)}));
    left->addLayout(row({label(u"小計行 文字"_s, page), eSumStr}));
    left->addLayout(row({label(u"歩掛 初期値"_s, page), cKakeKu}));
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(buildUnitPriceRoundingBox());
    right->addWidget(buildLayoutBox());
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QWidget* SettingsDialog::buildUnitPriceRoundingBox()
{
    auto* box = new QGroupBox(u"金額設定、複合、計算式の単価端数処理"_s);
    auto* form = new QFormLayout(box);
    const QStringList bands = {u"1～99"_s, u"100～999"_s, u"1,000～9,999"_s, u"10,000～99,999"_s,
        u"100,000～999,999"_s, u"1,000,000～"_s};
    for (int band = 0; band < bands.size(); ++band) {
        const QByteArray name = "ComboT" + QByteArray::number(band + 1);
        auto* combo = codeList(name.constData(), unitPriceRoundingCodes(band + 1), box);
        unitPriceRounding_.append(combo);
        form->addRow(bands[band], combo);
    }
    Button8 = button("Button8", u"初期設定に戻す"_s, box);
    form->addRow(Button8);
    return box;
}

QWidget* SettingsDialog::buildLayoutBox()
{
    auto* box = new QGroupBox(u"明細項目 初期設定"_s);
    RbMei1 = named(new QRadioButton(u"見積書"_s, box), "RbMei1");
    RbMei2 = named(new QRadioButton(u"請求書"_s, box), "RbMei2");
    RbMei3 = named(new QRadioButton(u"複合単価入力用"_s, box), "RbMei3");
    RbMei1->setChecked(true);
    CbMeiPat = named(new QComboBox(box), "CbMeiPat");
    CbMeiPat->addItem(u"見積書（通常）"_s);
    for (int n = 1; n <= 5; ++n)
        CbMeiPat->addItem(u"ユーザーパターン"_s + QString::number(n));
    Button7 = button("Button7", u"明細項目設定..."_s, box);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row({RbMei1, CbMeiPat}));
    layout->addWidget(RbMei2);
    layout->addWidget(RbMei3);
    layout->addWidget(Button7);
    return box;
}

QWidget* SettingsDialog::buildDisplayPage()
{
    auto* page = named(new QWidget, "Tbs3");
    auto* left = new QVBoxLayout;
    left->addWidget(buildLineColorsBox());
    left->addWidget(buildFontsBox());
    left->addStretch();
    auto* right = new QVBoxLayout;
    materialGuide_ = new GuideLookEditor(u"材料ｶﾞｲﾄﾞ"_s,
        {"cbZFont", "cbZFSize", "ShGBack", "LbGFont", "LbGSelect", "BtGBack", "BtGFont",
            "BtGSelect"},
        u"1001 ああああああ"_s, page);
    codeGuide_ = new GuideLookEditor(u"ｺｰﾄﾞｶﾞｲﾄﾞ"_s,
        {"cbCFont", "cbCFSize", "ShCBack", "LbCFont", "LbCSelect", "BtCBack", "BtCFont",
            "BtCSelect"},
        u"999 ああああああ"_s, page);
    right->addWidget(materialGuide_);
    right->addWidget(codeGuide_);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QWidget* SettingsDialog::buildLineColorsBox()
{
    auto* box = new QGroupBox(u"明細行の色"_s);
    LbLineKinds = named(new QListWidget(box), "LbLineKinds");
    LbLineKinds->setMaximumHeight(150);
    ShCol1 = new controls::ColorSwatch(u"ShCol1"_s, box);
    ShCol2 = new controls::ColorSwatch(u"ShCol2"_s, box);
    cBold = named(new QCheckBox(u"太字"_s, box), "cBold");
    shAuto = new controls::ColorSwatch(u"shAuto"_s, box);
    ShGyoF = new controls::ColorSwatch(u"ShGyoF"_s, box);
    ShgyoB = new controls::ColorSwatch(u"ShgyoB"_s, box);
    cGyoBold = named(new QCheckBox(u"太字"_s, box), "cGyoBold");
    auto* choice = new QFormLayout;
    choice->addRow(u"文字色"_s, ShCol1);
    choice->addRow(u"背景色"_s, ShCol2);
    choice->addRow(cBold);
    auto* layout = new QGridLayout(box);
    layout->addWidget(LbLineKinds, 0, 0);
    layout->addLayout(choice, 0, 1);
    layout->addLayout(row({label(u"ｵｰﾄﾏｽﾀの色"_s, box), shAuto}), 1, 0, 1, 2);
    layout->addLayout(
        row({label(u"行番号欄の色  文字"_s, box), ShGyoF, label(u"背景"_s, box), ShgyoB, cGyoBold}),
        2, 0, 1, 2);
    return box;
}

QWidget* SettingsDialog::buildFontsBox()
{
    auto* box = new QGroupBox(u"ﾌｫﾝﾄ"_s);
    Combo1 = controls::FontChoice::fontList("Combo1", box);
    Combo2 = controls::FontChoice::sizeList("Combo2", 7, 36, box);
    cbFont2 = controls::FontChoice::fontList("cbFont2", box);
    cbSize2 = controls::FontChoice::sizeList("cbSize2", 7, 36, box);
    CbKenFont = controls::FontChoice::fontList("CbKenFont", box);
    CbKenSize = controls::FontChoice::sizeList("CbKenSize", 7, 16, box);
    auto* form = new QFormLayout(box);
    form->addRow(u"明細行のﾌｫﾝﾄ"_s, row({Combo1, Combo2}));
    form->addRow(u"品名ﾏｽﾀ"_s, row({cbFont2, cbSize2}));
    form->addRow(u"表紙画面のﾌｫﾝﾄ"_s, row({CbKenFont, CbKenSize}));
    return box;
}

QWidget* SettingsDialog::buildCostPage()
{
    auto* page = named(new QWidget, "Tbs4");
    auto* grid = new QGridLayout;
    grid->addWidget(label(u"開始ｺｰﾄﾞ"_s, page), 0, 1);
    grid->addWidget(label(u"終了ｺｰﾄﾞ"_s, page), 0, 2);
    const QStringList classes
        = {u"労務費"_s, u"諸経費"_s, u"その他１"_s, u"その他２"_s, u"その他"_s};
    for (int range = 1; range <= model::CostRangeCheck::kRanges; ++range) {
        const QByteArray first = "DbBunS" + QByteArray::number(range);
        const QByteArray last = "DbBunE" + QByteArray::number(range);
        grid->addWidget(
            label(QString::number(range) + u"  "_s + classes[(range - 1) / 2], page), range, 0);
        grid->addWidget(bindEdit(first.constData(), model::CostRangeCheck::firstField(range),
                            Kind::Integer, 5, page),
            range, 1);
        grid->addWidget(bindEdit(last.constData(), model::CostRangeCheck::lastField(range),
                            Kind::Integer, 5, page),
            range, 2);
    }
    auto* names = new QFormLayout;
    names->addRow(u"その他１の名称"_s, bindEdit("DbBunMei1", fld::fBunMei1, Kind::Text, 20, page));
    names->addRow(u"その他２の名称"_s, bindEdit("DbBunMei2", fld::fBunMei2, Kind::Text, 20, page));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(u"経費の分類 （品種 9900）"_s, page));
    layout->addLayout(grid);
    layout->addLayout(names);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::buildReportPage()
{
    auto* page = named(new QWidget, "Tbs5");
    auto* form = new QFormLayout;
    for (int slot = 1; slot <= 10; ++slot) {
        const QByteArray name = "ePPat" + QByteArray::number(slot);
        QLineEdit* edit
            = bindEdit(name.constData(), fld::fPPat + QString::number(slot), Kind::Text, 32, page);
        reportFiles_.append(edit);
        form->addRow(QString::number(slot), edit);
    }
    SpBtn1 = button("SpBtn1", u"参照..."_s, page);
    SpBtn1->setFocusPolicy(Qt::NoFocus); // the report box being chosen for keeps the focus
    cHinUBFlg = named(new QCheckBox(u"\"_\"を印刷しない"_s, page), "cHinUBFlg");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label(u"ﾚﾎﾟｰﾄ ﾌｧｲﾙ名"_s, page));
    layout->addLayout(form);
    layout->addLayout(row({SpBtn1}));
    layout->addWidget(cHinUBFlg);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::buildDrivePage()
{
    auto* page = named(new QWidget, "Tbs6");
    auto* form = new QFormLayout(page);
    const std::tuple<const char*, const char*, QString, QLineEdit**> boxes[] = {
        {"eMstDir", "BtMstDir", u"ﾏｽﾀ"_s, &eMstDir},
        {"eDatDir", "BtDatDir", u"保管"_s, &eDatDir},
        {"eRepDir", "BtRepDir", u"ﾚﾎﾟｰﾄ"_s, &eRepDir},
        {"eHbkDir", "BtHbkDir", u"品名退避"_s, &eHbkDir},
    };
    for (const auto& [editName, buttonName, caption, edit] : boxes) {
        *edit = named(new QLineEdit(page), editName);
        (*edit)->setMinimumWidth(320);
        QPushButton* browse = button(buttonName, u"参照..."_s, page);
        connect(browse, &QPushButton::clicked, this,
            ui::guard([this, box = *edit] { BrowseFolderClick(box); }));
        form->addRow(caption, row({*edit, browse}));
    }
    return page;
}

QWidget* SettingsDialog::buildSystemPage()
{
    auto* page = named(new QWidget, "Tbs7");
    rIniFName = new controls::ChoiceGroup(u"rIniFName"_s, u"ﾌｧｲﾙ名の初期値"_s,
        {u"見積No."_s, u"工事名"_s, u"空白"_s}, {u"0"_s, u"1"_s, u"2"_s}, page);
    cDEdit = named(new QCheckBox(u"表形式入力"_s, page), "cDEdit");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rIniFName);
    layout->addWidget(cDEdit);
    layout->addStretch();
    return page;
}

} // namespace rova::settings
