// The master list forms' designs: carrier pages, bands and labels.

#include "features/reports/lists/masterlistdesign.h"

#include "model/schema/fieldnames.h"

#include <array>

namespace rova::reports {

namespace {

using namespace Qt::StringLiterals;

// Short names keep each label row readable. The rows below list name, band, caption, left, top,
// width, alignment, autoSize and bold in MasterListLabel's field order, so "Left, true, false"
// means left-aligned, auto-sized and not bold.
constexpr print::TextAlignment Left = print::TextAlignment::Left;
constexpr print::TextAlignment Right = print::TextAlignment::Right;

/// Labels that show a field carry the field's name.
QString fieldLabel(const char* field)
{
    // The field name's Latin-1 text is used as it is, so a label named fieldLabel(fld::fCD)
    // carries exactly that field's name string.
    return QString::fromLatin1(field);
}

/// The carrier's page: margins top, bottom, left, right, page width, band heights title,
/// header, detail (tenths of a millimetre).
void setPage(MasterListDesign& d, const std::array<int, 8>& page)
{
    // The array order is the top, bottom, left and right margins, the page width, then the title,
    // header and detail band heights. For example, {100, 100, 100, 50, 2100, 50, 138, 138} gives
    // 10 mm margins except 5 mm on the right, a 210 mm page, and 13.8 mm header and detail bands.
    d.topMargin = page[0];
    d.bottomMargin = page[1];
    d.leftMargin = page[2];
    d.rightMargin = page[3];
    d.pageWidth = page[4];
    d.titleHeight = page[5];
    d.headerHeight = page[6];
    d.detailHeight = page[7];
}

/// The customer and own-company forms name their labels after the fields they show.
void useFieldNamedLabels(MasterListDesign& d)
{
    // These names match the title labels "fJyoken", fieldLabel(fld::fDate) and "fPage" that both
    // callers declare. A design calling this must name its title labels the same way so the three
    // names point at its own labels.
    d.conditionLabel = u"fJyoken"_s;
    d.dateLabel = fieldLabel(fld::fDate);
    d.pageLabel = u"fPage"_s;
}

MasterListDesign twoFields()
{
    MasterListDesign d;
    d.formName = u"TFrmQrTnt2"_s;
    // All three bands are 5.0 mm, so each band holds one line of labels set 0.5 mm below its top.
    setPage(d, {100, 100, 100, 100, 2100, 50, 50, 50});
    // LPr111 and LPr113 have empty captions here, while the other forms caption their title and
    // name column. The right-aligned code label LbCD spans 2.1 mm to 8.5 mm from the left margin.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u""_s, 21, 5, 378, Left, true, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 487, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u""_s, 132, 5, 122, Left, true, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 64, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 132, 5, 98, Left, true, false},
    };
    return d;
}

MasterListDesign customers()
{
    MasterListDesign d;
    d.formName = u"TFrmQrTis"_s;
    // The 9.5 mm header and detail bands give two lines. Labels at top 5 form the first line and
    // those at 45 or 48 the second, e.g. 提出先下段 under 提出先上段 and fTei2 under fTei1.
    setPage(d, {100, 100, 100, 100, 2100, 50, 95, 95});
    // Switches the condition, date and page label names to the field-named ones this title band
    // uses.
    useFieldNamedLabels(d);
    // fHasu is a 2.1 mm right-aligned number at 147.4 mm, followed by fHasuMei from 150.3 mm.
    // fTeiCD spans 1.3 mm to 9.8 mm, right-aligned.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"提出先マスターリスト"_s, 21, 5, 384, Left, false, true},
        {u"fJyoken"_s, ListBand::Title, u""_s, 423, 5, 135, Left, true, false},
        {fieldLabel(fld::fDate), ListBand::Title, u""_s, 1482, 5, 93, Left, true, false},
        {u"fPage"_s, ListBand::Title, u""_s, 1730, 5, 95, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"提出先上段"_s, 132, 5, 209, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"単価率"_s, 1302, 5, 130, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"端数処理"_s, 1461, 5, 172, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"提出先下段"_s, 132, 48, 209, Left, false, false},
        {fieldLabel(fld::fTeiCD), ListBand::Detail, u""_s, 13, 5, 85, Right, true, false},
        {fieldLabel(fld::fTei1), ListBand::Detail, u""_s, 132, 5, 87, Left, true, false},
        {fieldLabel(fld::fTRitsu), ListBand::Detail, u""_s, 1302, 5, 122, Right, true, false},
        {fieldLabel(fld::fHasu), ListBand::Detail, u""_s, 1474, 5, 21, Right, true, false},
        {u"fHasuMei"_s, ListBand::Detail, u""_s, 1503, 5, 156, Left, true, false},
        {fieldLabel(fld::fTei2), ListBand::Detail, u""_s, 132, 45, 87, Left, true, false},
    };
    return d;
}

MasterListDesign customersB4()
{
    MasterListDesign d;
    d.formName = u"TFrQrTisB4"_s;
    // B4 with the landscape orientation below makes oneColumn() true for this design.
    d.paper = QPageSize::B4;
    d.orientation = QPageLayout::Landscape;
    // Right margin 5.0 mm, carrier page width 354.0 mm, title band 5.3 mm, and header and detail
    // bands of 13.8 mm with lines at tops 5, 42 or 48, and 85.
    setPage(d, {100, 100, 100, 50, 3540, 53, 138, 138});
    // The default LbJyoken, LbDate and LbPage names stay and match these title labels. Date and
    // page sit at 264.6 mm and 291.6 mm instead of the A4 forms' 148.2 mm and 173.0 mm. Of the
    // detail labels, only LbCD, LbMei1 and LbTRitsu are auto-sized; the rest keep their design
    // widths, e.g. LbAdd1 at 120.9 mm.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"提出先マスターリスト"_s, 21, 5, 384, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 423, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 2646, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 2916, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"提出先上段"_s, 127, 5, 230, Left, false, false},
        {u"LPr123"_s, ListBand::Header, u"住所１"_s, 1355, 5, 235, Left, false, false},
        {u"LPr127"_s, ListBand::Header, u"電話１"_s, 2582, 5, 172, Left, false, false},
        {u"LPr126"_s, ListBand::Header, u"電話２"_s, 2879, 5, 172, Left, false, false},
        {u"LPr131"_s, ListBand::Header, u"郵便番号"_s, 3175, 5, 172, Left, false, false},
        {u"LPr121"_s, ListBand::Header, u"提出先下段"_s, 127, 42, 212, Left, false, false},
        {u"LPr124"_s, ListBand::Header, u"住所２"_s, 1355, 42, 172, Left, false, false},
        {u"LPr130"_s, ListBand::Header, u"単価率"_s, 2582, 42, 130, Left, false, false},
        {u"LPr125"_s, ListBand::Header, u"端数処理"_s, 2731, 42, 172, Left, false, false},
        {u"LPr129"_s, ListBand::Header, u"印刷No."_s, 2921, 42, 151, Left, false, false},
        {u"LPr132"_s, ListBand::Header, u"グループ名"_s, 127, 85, 212, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbMei1"_s, ListBand::Detail, u""_s, 127, 5, 1196, Left, true, false},
        {u"LbAdd1"_s, ListBand::Detail, u""_s, 1355, 5, 1209, Left, false, false},
        {u"LbTel1"_s, ListBand::Detail, u""_s, 2582, 5, 296, Left, false, false},
        {u"LbTel2"_s, ListBand::Detail, u""_s, 2879, 5, 296, Left, false, false},
        {u"LbYubin"_s, ListBand::Detail, u""_s, 3175, 5, 169, Left, false, false},
        {u"LbMei2"_s, ListBand::Detail, u""_s, 127, 42, 1207, Left, false, false},
        {u"LbAdd2"_s, ListBand::Detail, u""_s, 1355, 42, 1207, Left, false, false},
        {u"LbTRitsu"_s, ListBand::Detail, u""_s, 2625, 48, 64, Right, true, false},
        {u"LbHasu"_s, ListBand::Detail, u""_s, 2731, 48, 172, Left, false, false},
        {u"LbPNo"_s, ListBand::Detail, u""_s, 2985, 48, 66, Left, false, false},
        {u"LbGMei"_s, ListBand::Detail, u""_s, 127, 85, 1207, Left, false, false},
    };
    return d;
}

MasterListDesign compoundFormulas()
{
    MasterListDesign d;
    d.formName = u"TFrmQrFuk"_s;
    // The 9.5 mm header and detail bands give each record two lines.
    setPage(d, {100, 100, 100, 100, 2100, 50, 95, 95});
    // Each formula line pairs a formula label at 56.6 mm with a ﾏﾙﾒ桁 digit label 2.1 mm wide at
    // 180.4 mm. LbSiki1 and LbMaru1 sit at top 5 under 複合単価計算式; LbSiki2 and LbMaru2 sit at top 48
    // under 複合原価計算式.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"複合単価式マスターリスト"_s, 21, 5, 468, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 508, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 132, 5, 103, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"複合単価計算式"_s, 566, 5, 304, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"ﾏﾙﾒ桁"_s, 1720, 5, 124, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"複合原価計算式"_s, 566, 48, 304, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"ﾏﾙﾒ桁"_s, 1720, 48, 127, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 132, 5, 98, Left, true, false},
        {u"LbSiki1"_s, ListBand::Detail, u""_s, 566, 5, 119, Left, true, false},
        {u"LbMaru1"_s, ListBand::Detail, u""_s, 1804, 5, 21, Left, true, false},
        {u"LbSiki2"_s, ListBand::Detail, u""_s, 566, 48, 119, Left, true, false},
        {u"LbMaru2"_s, ListBand::Detail, u""_s, 1804, 48, 21, Left, true, false},
    };
    return d;
}

MasterListDesign calcFormulas()
{
    MasterListDesign d;
    d.formName = u"TFrmQrKis"_s;
    setPage(d, {100, 100, 100, 100, 2100, 50, 95, 95});
    // The title label here is named LPrt111. The first detail line holds ten labels at top 5 and
    // the second holds five at top 48. The range labels come in start/end pairs, e.g. LbHinS1 from
    // 119.1 mm and LbHinE1 from 131.5 mm, each 10.6 mm wide and right-aligned, under 品番範囲１ at
    // 122.2 mm.
    d.labels = {
        {u"LPrt111"_s, ListBand::Title, u"計算式マスターリスト"_s, 21, 5, 384, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 423, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"品種"_s, 21, 5, 111, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"品番"_s, 146, 5, 111, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"名称"_s, 251, 5, 111, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"範囲"_s, 582, 5, 111, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"品種範囲"_s, 868, 5, 193, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"品番範囲１"_s, 1222, 5, 198, Left, false, false},
        {u"LPr119"_s, ListBand::Header, u"品番範囲２"_s, 1619, 5, 204, Left, false, false},
        {u"LPr1110"_s, ListBand::Header, u"単価計算式"_s, 251, 48, 217, Left, false, false},
        {u"LPr1111"_s, ListBand::Header, u"桁"_s, 868, 48, 66, Left, false, false},
        {u"LPr1112"_s, ListBand::Header, u"原価計算式"_s, 953, 48, 235, Left, false, false},
        {u"LPr1113"_s, ListBand::Header, u"桁"_s, 1569, 48, 64, Left, false, false},
        {u"LPr1114"_s, ListBand::Header, u"ｵｰﾄ"_s, 1625, 48, 93, Left, false, false},
        {u"LbCD1"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbCD2"_s, ListBand::Detail, u""_s, 124, 5, 106, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 251, 5, 98, Left, true, false},
        {u"LbSyuTai"_s, ListBand::Detail, u""_s, 582, 5, 21, Left, true, false},
        {u"LbHSyuS"_s, ListBand::Detail, u""_s, 847, 5, 85, Right, true, false},
        {u"LbHSyuE"_s, ListBand::Detail, u""_s, 958, 5, 85, Right, true, false},
        {u"LbHinS1"_s, ListBand::Detail, u""_s, 1191, 5, 106, Right, true, false},
        {u"LbHinE1"_s, ListBand::Detail, u""_s, 1315, 5, 106, Right, true, false},
        {u"LbHinS2"_s, ListBand::Detail, u""_s, 1588, 5, 106, Right, true, false},
        {u"LbHinE2"_s, ListBand::Detail, u""_s, 1712, 5, 106, Right, true, false},
        {u"LbSiki1"_s, ListBand::Detail, u""_s, 251, 48, 119, Left, true, false},
        {u"LbMaru1"_s, ListBand::Detail, u""_s, 868, 48, 21, Left, true, false},
        {u"LbSiki2"_s, ListBand::Detail, u""_s, 953, 48, 119, Left, true, false},
        {u"LbMaru2"_s, ListBand::Detail, u""_s, 1569, 48, 21, Left, true, false},
        {u"LbKeiKu"_s, ListBand::Detail, u""_s, 1625, 48, 21, Left, true, false},
    };
    return d;
}

MasterListDesign conditionNames()
{
    MasterListDesign d;
    d.formName = u"TFrmQrJMe"_s;
    // One line per band, every band 5.0 mm.
    setPage(d, {100, 100, 100, 100, 2100, 50, 50, 50});
    // LbMei1 to LbMei6 start at the same left positions as the headings 6.工事名 to 11.支払条件: 52.4,
    // 74.6, 96.8, 119.1, 142.3 and 165.6 mm. Each value therefore lines up under its numbered
    // heading.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"条件名マスターリスト"_s, 21, 5, 384, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 402, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 132, 5, 103, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"6.工事名"_s, 524, 5, 198, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"7.工事場所"_s, 746, 5, 230, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"8.有効期限"_s, 968, 5, 241, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"9.備考"_s, 1191, 5, 146, Left, false, false},
        {u"LPr118"_s, ListBand::Header, u"10.概要"_s, 1423, 5, 146, Left, false, false},
        {u"LPr119"_s, ListBand::Header, u"11.支払条件"_s, 1656, 5, 230, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 132, 5, 98, Left, true, false},
        {u"LbMei1"_s, ListBand::Detail, u""_s, 524, 5, 119, Left, true, false},
        {u"LbMei2"_s, ListBand::Detail, u""_s, 746, 5, 119, Left, true, false},
        {u"LbMei3"_s, ListBand::Detail, u""_s, 968, 5, 119, Left, true, false},
        {u"LbMei4"_s, ListBand::Detail, u""_s, 1191, 5, 119, Left, true, false},
        {u"LbMei5"_s, ListBand::Detail, u""_s, 1423, 5, 119, Left, true, false},
        {u"LbMei6"_s, ListBand::Detail, u""_s, 1656, 5, 119, Left, true, false},
    };
    return d;
}

MasterListDesign itemKinds()
{
    MasterListDesign d;
    d.formName = u"TFrmQrHsy"_s;
    setPage(d, {100, 100, 100, 100, 2100, 50, 50, 50});
    // One line per band. The rates LbRi1 and LbRi2 start at their headings' 77.3 mm and 88.9 mm
    // and are 6.4 mm wide, right-aligned. LbFTanCD at 102.7 mm lies under 式No., which starts at
    // 100.5 mm.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"品種マスターリスト"_s, 21, 5, 362, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 381, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 132, 5, 103, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"率１"_s, 773, 5, 77, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"率２"_s, 889, 5, 87, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"式No."_s, 1005, 5, 119, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"複合単価計算式"_s, 1143, 5, 299, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 132, 5, 98, Left, true, false},
        {u"LbRi1"_s, ListBand::Detail, u""_s, 773, 5, 64, Right, true, false},
        {u"LbRi2"_s, ListBand::Detail, u""_s, 889, 5, 64, Right, true, false},
        {u"LbFTanCD"_s, ListBand::Detail, u""_s, 1027, 5, 85, Right, true, false},
        {u"LbSiki1"_s, ListBand::Detail, u""_s, 1143, 5, 119, Left, true, false},
    };
    return d;
}

MasterListDesign itemKindsB4()
{
    MasterListDesign d;
    d.formName = u"TFrQrHsyB4"_s;
    d.paper = QPageSize::B4;
    d.orientation = QPageLayout::Landscape;
    // The 11.6 mm header and detail bands hold two lines at tops 5 and 64, on a 354.0 mm carrier
    // page with a 5.0 mm right margin.
    setPage(d, {100, 100, 100, 50, 3540, 53, 116, 116});
    // The five 歩掛名 headings and their LbKakeMei labels repeat every 61.3 to 61.4 mm from 31.8 mm.
    // Each value label is 59.5 mm wide and not auto-sized. Unlike the A4 form, LbRi1 and LbRi2
    // start at 75.1 mm and 84.7 mm, and the record adds 補給率 with LbHokyu at 169.3 mm.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"品種マスターリスト"_s, 21, 5, 362, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 381, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 2646, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 2916, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 132, 5, 103, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"率１"_s, 773, 5, 77, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"率２"_s, 868, 5, 87, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"式No."_s, 1005, 5, 119, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"複合単価計算式"_s, 1143, 5, 299, Left, false, false},
        {u"LPr122"_s, ListBand::Header, u"補給率"_s, 1651, 5, 130, Left, false, false},
        {u"LPr128"_s, ListBand::Header, u"歩掛名１"_s, 318, 64, 172, Left, false, false},
        {u"LPr129"_s, ListBand::Header, u"歩掛名２"_s, 931, 64, 172, Left, false, false},
        {u"LPr130"_s, ListBand::Header, u"歩掛名３"_s, 1545, 64, 172, Left, false, false},
        {u"LPr131"_s, ListBand::Header, u"歩掛名４"_s, 2159, 64, 172, Left, false, false},
        {u"LPr132"_s, ListBand::Header, u"歩掛名５"_s, 2773, 64, 172, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 132, 5, 98, Left, true, false},
        {u"LbRi1"_s, ListBand::Detail, u""_s, 751, 5, 64, Right, true, false},
        {u"LbRi2"_s, ListBand::Detail, u""_s, 847, 5, 64, Right, true, false},
        {u"LbFTanCD1"_s, ListBand::Detail, u""_s, 1027, 5, 85, Right, true, false},
        {u"LbFMei1"_s, ListBand::Detail, u""_s, 1143, 5, 373, Left, true, false},
        {u"LbHokyu"_s, ListBand::Detail, u""_s, 1693, 5, 64, Right, true, false},
        {u"LbKakeMei1"_s, ListBand::Detail, u""_s, 318, 64, 595, Left, false, false},
        {u"LbKakeMei2"_s, ListBand::Detail, u""_s, 931, 64, 595, Left, false, false},
        {u"LbKakeMei3"_s, ListBand::Detail, u""_s, 1545, 64, 595, Left, false, false},
        {u"LbKakeMei4"_s, ListBand::Detail, u""_s, 2159, 64, 595, Left, false, false},
        {u"LbKakeMei5"_s, ListBand::Detail, u""_s, 2773, 64, 595, Left, false, false},
    };
    return d;
}

MasterListDesign printHeaders()
{
    MasterListDesign d;
    d.formName = u"TFrmQRPrh"_s;
    // The 14.3 mm header and detail bands hold three lines at tops 5, 48 and 90.
    setPage(d, {100, 100, 100, 100, 2100, 50, 143, 143});
    // LbCD is only 4.2 mm wide and ends at 6.3 mm, where LbMei starts at 7.9 mm. LbMoji1 and
    // LbMoji2 on the third line, under 次葉繰越文字 and 合計文字, are 47.6 mm wide each.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"明細印刷ヘッダーリスト"_s, 21, 5, 447, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 466, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 5, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 101, 5, 93, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"品名欄"_s, 487, 5, 130, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"数量欄"_s, 1715, 5, 130, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"単位欄"_s, 132, 48, 146, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"単価欄"_s, 265, 48, 140, Left, false, false},
        {u"LPr118"_s, ListBand::Header, u"金額欄"_s, 487, 48, 130, Left, false, false},
        {u"LPr119"_s, ListBand::Header, u"備考欄"_s, 725, 48, 146, Left, false, false},
        {u"LPr1110"_s, ListBand::Header, u"品番欄"_s, 1270, 48, 151, Left, false, false},
        {u"LPr1111"_s, ListBand::Header, u"行欄"_s, 1564, 48, 90, Left, false, false},
        {u"LPr1116"_s, ListBand::Header, u"日付欄"_s, 1715, 48, 167, Left, false, false},
        {u"LPr1115"_s, ListBand::Header, u"画像欄"_s, 132, 90, 146, Left, false, false},
        {u"LPr1112"_s, ListBand::Header, u"印刷表題"_s, 484, 90, 185, Left, false, false},
        {u"LPr1113"_s, ListBand::Header, u"次葉繰越文字"_s, 767, 90, 251, Left, false, false},
        {u"LPr1114"_s, ListBand::Header, u"合計文字"_s, 1339, 90, 167, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 42, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 79, 5, 98, Left, true, false},
        {u"LbHinM"_s, ListBand::Detail, u""_s, 487, 5, 124, Left, true, false},
        {u"LbSuM"_s, ListBand::Detail, u""_s, 1715, 5, 114, Left, true, false},
        {u"LbTaniM"_s, ListBand::Detail, u""_s, 132, 48, 79, Left, true, false},
        {u"LbTanM"_s, ListBand::Detail, u""_s, 265, 48, 238, Left, true, false},
        {u"LbKinM"_s, ListBand::Detail, u""_s, 487, 48, 122, Left, true, false},
        {u"LbBiM"_s, ListBand::Detail, u""_s, 725, 48, 561, Left, true, false},
        {u"LbHBanM"_s, ListBand::Detail, u""_s, 1270, 48, 161, Left, true, false},
        {u"LbGyoM"_s, ListBand::Detail, u""_s, 1585, 48, 40, Left, true, false},
        {u"LbYMDM"_s, ListBand::Detail, u""_s, 1715, 48, 148, Left, true, false},
        {u"LbImgM"_s, ListBand::Detail, u""_s, 135, 90, 238, Left, true, false},
        {u"LbHyoM"_s, ListBand::Detail, u""_s, 487, 90, 238, Left, true, false},
        {u"LbMoji1"_s, ListBand::Detail, u""_s, 762, 90, 476, Left, true, false},
        {u"LbMoji2"_s, ListBand::Detail, u""_s, 1334, 90, 476, Left, true, false},
    };
    return d;
}

MasterListDesign setItems()
{
    MasterListDesign d;
    d.formName = u"TFrmQrSet"_s;
    setPage(d, {100, 100, 100, 100, 2100, 50, 95, 50});
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"セット品番マスターリスト"_s, 21, 5, 447, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 466, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｾｯﾄ品番"_s, 21, 5, 172, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 185, 5, 93, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"行"_s, 381, 48, 66, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"品ｺｰﾄﾞ"_s, 445, 48, 130, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"名称"_s, 572, 48, 108, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"倍数"_s, 1757, 48, 101, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 106, Right, true, false},
        {u"LbMei1"_s, ListBand::Detail, u""_s, 148, 5, 119, Left, true, false},
        {u"LbGyo"_s, ListBand::Detail, u""_s, 360, 5, 64, Right, true, false},
        {u"LbHinCD"_s, ListBand::Detail, u""_s, 445, 5, 106, Right, true, false},
        {u"LbMei2"_s, ListBand::Detail, u""_s, 572, 5, 119, Left, true, false},
        {u"LbBai"_s, ListBand::Detail, u""_s, 1783, 5, 42, Right, true, false},
    };
    return d;
}

MasterListDesign ownCompanies()
{
    MasterListDesign d;
    d.formName = u"TFrmQrSya"_s;
    // Right margin 5.0 mm, with 13.8 mm header and detail bands holding three lines.
    setPage(d, {100, 100, 100, 50, 2100, 50, 138, 138});
    useFieldNamedLabels(d);
    // fAdd1 sits at top 45, while fAdd2 and fYubin on the same line sit at 48. fTel1 and fTel2
    // form a third line at 90, under 電話１ and FAX番号.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"自社名マスターリスト"_s, 21, 5, 384, Left, false, true},
        {u"fJyoken"_s, ListBand::Title, u""_s, 423, 5, 135, Left, true, false},
        {fieldLabel(fld::fDate), ListBand::Title, u""_s, 1482, 5, 93, Left, true, false},
        {u"fPage"_s, ListBand::Title, u""_s, 1730, 5, 95, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"社名"_s, 132, 5, 209, Left, false, false},
        {u"LPr115"_s, ListBand::Header, u"名称２"_s, 743, 5, 130, Left, false, false},
        {u"LPr116"_s, ListBand::Header, u"名称３"_s, 1355, 5, 172, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"住所１"_s, 132, 48, 209, Left, false, false},
        {u"LPr117"_s, ListBand::Header, u"住所２"_s, 743, 48, 130, Left, false, false},
        {u"LPr118"_s, ListBand::Header, u"郵便番号"_s, 1355, 48, 172, Left, false, false},
        {u"LPr119"_s, ListBand::Header, u"電話１"_s, 743, 90, 209, Left, false, false},
        {u"LPr120"_s, ListBand::Header, u"FAX番号"_s, 1061, 90, 209, Left, false, false},
        {fieldLabel(fld::fCD), ListBand::Detail, u""_s, 13, 5, 85, Right, true, false},
        {fieldLabel(fld::fMei1), ListBand::Detail, u""_s, 132, 5, 93, Left, true, false},
        {fieldLabel(fld::fMei2), ListBand::Detail, u""_s, 743, 5, 93, Left, true, false},
        {fieldLabel(fld::fMei3), ListBand::Detail, u""_s, 1355, 5, 93, Left, true, false},
        {fieldLabel(fld::fAdd1), ListBand::Detail, u""_s, 132, 45, 95, Left, true, false},
        {fieldLabel(fld::fAdd2), ListBand::Detail, u""_s, 743, 48, 95, Left, true, false},
        {fieldLabel(fld::fYubin), ListBand::Detail, u""_s, 1355, 48, 106, Left, true, false},
        {fieldLabel(fld::fTel1), ListBand::Detail, u""_s, 743, 90, 87, Left, true, false},
        {fieldLabel(fld::fTel2), ListBand::Detail, u""_s, 1061, 90, 77, Left, true, false},
    };
    return d;
}

MasterListDesign classifications()
{
    MasterListDesign d;
    d.formName = u"TFrmQrHme"_s;
    setPage(d, {100, 100, 100, 100, 2100, 50, 50, 50});
    // Labels draw in list order, so 品種 (LPr114) comes before 名称 (LPr113), matching their left
    // positions of 13.2 mm and 23.8 mm.
    d.labels = {
        {u"LPr111"_s, ListBand::Title, u"分類マスターリスト"_s, 21, 5, 362, Left, false, true},
        {u"LbJyoken"_s, ListBand::Title, u""_s, 381, 5, 161, Left, true, false},
        {u"LbDate"_s, ListBand::Title, u""_s, 1482, 5, 119, Left, true, false},
        {u"LbPage"_s, ListBand::Title, u""_s, 1730, 5, 122, Left, true, false},
        {u"LPr112"_s, ListBand::Header, u"ｺｰﾄﾞ"_s, 21, 5, 87, Left, false, false},
        {u"LPr114"_s, ListBand::Header, u"品種"_s, 132, 5, 103, Left, false, false},
        {u"LPr113"_s, ListBand::Header, u"名称"_s, 238, 5, 103, Left, false, false},
        {u"LbCD"_s, ListBand::Detail, u""_s, 21, 5, 85, Right, true, false},
        {u"LbHsyCD"_s, ListBand::Detail, u""_s, 132, 5, 85, Right, true, false},
        {u"LbMei"_s, ListBand::Detail, u""_s, 238, 5, 98, Left, true, false},
    };
    return d;
}
} // namespace

MasterListDesign masterListDesign(MasterListForm form)
{
    // Each call builds a fresh design and returns it by value, so a caller may change its copy
    // freely.
    switch (form) {
    case MasterListForm::TwoFields:
        return twoFields();
    case MasterListForm::Customers:
        return customers();
    case MasterListForm::CustomersB4:
        return customersB4();
    case MasterListForm::CompoundFormulas:
        return compoundFormulas();
    case MasterListForm::CalcFormulas:
        return calcFormulas();
    case MasterListForm::ConditionNames:
        return conditionNames();
    case MasterListForm::ItemKinds:
        return itemKinds();
    case MasterListForm::ItemKindsB4:
        return itemKindsB4();
    case MasterListForm::PrintHeaders:
        return printHeaders();
    case MasterListForm::SetItems:
        return setItems();
    case MasterListForm::OwnCompanies:
        return ownCompanies();
    case MasterListForm::Classifications:
        // Classifications breaks out of the switch. The return after the switch also serves any
        // value that matches no case, so such a value gets the classifications design.
        break;
    }
    return classifications();
}

} // namespace rova::reports
