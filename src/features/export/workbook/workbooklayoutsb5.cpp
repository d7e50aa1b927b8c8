/*
 * Builds the three B5 layouts, all with paper code 13: portrait without remarks, landscape with
 * remarks in a plain or split form, and landscape with a cover page of its own. Like the A4
 * layouts, each fills the page setup, the row counts and the detail-page columns, then lists its
 * cover steps. Each cover's six conditions are added through addConditions with that layout's own
 * cell tables. The two landscape families set their detail-page title through setLandscapeTitle.
 */
#include "features/export/workbook/coverprogram.h"
#include "features/export/workbook/layouttables.h"

namespace rova::exports {

using namespace cover;
using T = CoverText;

namespace {

/// A detail page frame of the B5 landscape layouts: title D:G or E:J, 24 points, "28.5".
void setLandscapeTitle(WorkbookLayout& l, int column, int from, int to)
{
    // Only the title column and its merge range vary between callers. The offset of 1, the size of
    // 24 and the row height of 28.5 are shared.
    l.titleColumn = column;
    l.titleMergeFrom = from;
    l.titleMergeTo = to;
    l.headingRowOffset = 1;
    l.titleFontSize = 24;
    l.titleRowHeight = 28.5;
}

/// The six conditions of a cover as caption and text pairs, each text merged over `mergeTo`.
void addConditions(std::vector<CoverStep>& steps, const char* const captions[],
    const char* const texts[], const char* const merges[])
{
    // Condition i writes its caption to captions[i] and its text to texts[i], then merges
    // merges[i]; each table needs six entries. CoverText must keep Caption1 to Caption6 and
    // Condition1 to Condition6 consecutive, for the same reason as in the A4 bottom block.
    for (int i = 0; i < 6; ++i) {
        steps.push_back(value(captions[i], T(int(T::Caption1) + i)));
        steps.push_back(value(texts[i], T(int(T::Condition1) + i)));
        steps.push_back(merge(merges[i]));
    }
}

} // namespace

WorkbookLayout b5PortraitPlainLayout()
{
    WorkbookLayout l;
    // Portrait, with margins of header 0, top 57, left 28, right 28, footer 0 and bottom 57, and
    // eight widths for A to H. There is no remark column.
    l.setup = {13, false, {0, 57, 28, 28, 0, 57}, 0, {1.13, 10.5, 17.5, 10, 7.5, 4, 7.5, 14.5}};
    // 17 line rows fit under the cover and 30 on later pages.
    l.rowsFirstPage = 17;
    l.rowsLaterPages = 30;
    l.coverTitlesRow = 21;
    l.pageNumberColumn = H;
    l.titleColumn = D;
    // The title is written in D but merged from C to G, one column to the left of its cell.
    l.titleMergeFrom = C;
    l.titleMergeTo = G;
    l.headingRowOffset = 1;
    l.titleFontSize = 22;
    l.titleRowHeight = 26.25;
    l.quantityColumn = E;
    l.unitColumn = F;
    l.priceColumn = G;
    l.amountColumn = H;
    l.lastColumn = H;
    l.frameRowHeight = 18.75;
    l.nameMergeTo = D;
    l.rowMergesThroughFooter = true;
    l.textColumns = {B, F};
    l.verticalCenterTo = H;
    // In these layout files, this is the only layout that sets a font size for the line rows and
    // the footer amount.
    l.lineFontSize = 11;
    // sheetFont(10) sets the cover font for the sheet, while the detail rows use lineFontSize 11.
    // Telephone and fax share E13 in the narrow form, at 9 points and merged over E:H.
    l.cover = {height("A1", 13.5), height("A2", 26.25), height("A3", 14.25),
        height("A4:A5", 15.75), height("A6:A8", 13.5), height("A9", 18), height("A10", 17.25),
        height("A11", 21), height("A12:A18", 13.5), sheetFont(10),
        value("H1", T::PageOne, pagesOnly), right("H1", pagesOnly), value("D2", T::Title),
        font("D2", 22), merge("C2:G2"), center("D2"), value("H2", T::Date), right("H2"),
        value("B4", T::CustomerUpper), value("B5", T::CustomerLower), font("B4:B5", 12),
        merge("B4:D4"), merge("B5:D5"), merge("B6:D6"), merge("B7:D7"), merge("B8:D8"),
        literal("G4", "No."), right("G4"), value("H4", T::EstimateNumber), left("H4"),
        value("B6", T::Sentence1), value("B7", T::Sentence2), value("B8", T::Sentence3),
        literal("B9", "金　　額"), literal("B10", "消費税"), literal("B11", "合　　計"),
        font("B11", 12), value("C9", T::Amount), value("C10", T::Tax), value("C11", T::Total),
        font("C9", 15), font("C10", 14), font("C11", 18), yen("C9:C11"),
        value("E8", T::CompanyName2, company), merge("E8:H8", company),
        value("E9", T::CompanyName1, company), font("E9", 14, company), merge("E9:H9", company),
        value("E10", T::CompanyName3, company), merge("E10:H10", company),
        value("D11", T::Postal, company), font("D11", 9, company), right("D11", company),
        value("E11", T::Address1, company), merge("E11:H11", company),
        value("G12", T::Address2, company), merge("G12:H12", company),
        value("E13", T::TelephoneAndFaxNarrow, company), font("E13:G13", 9, company),
        merge("E13:H13", company), literal("F14", "担当："), right("F14"), value("G14", T::Person),
        merge("G14:H14")};
    // The conditions take rows 15 to 20: captions in B, and texts in C merged to E.
    const char* const captions[] = {"B15", "B16", "B17", "B18", "B19", "B20"};
    const char* const texts[] = {"C15", "C16", "C17", "C18", "C19", "C20"};
    const char* const merges[] = {
        "C15:E15", "C16:E16", "C17:E17", "C18:E18", "C19:E19", "C20:E20"};
    addConditions(l.cover, captions, texts, merges);
    // Three stamp boxes sit at 225, starting at 320 and 36 points apart.
    for (const CoverStep& step : {font("C15:C20", 11), box(320, 225), box(356, 225),
             box(392, 225), border("B5:D5", 0, 3), border("B9:C11", 0, 2),
             border("B15:E19", 2, 2), textFormat("B4:B8"), textFormat("H4"),
             textFormat("E8:E11"), textFormat("G12"), textFormat("G14"), textFormat("C15:C20")})
        l.cover.push_back(step);
    return l;
}

WorkbookLayout b5LandscapeRemarksLayout(bool split)
{
    WorkbookLayout l;
    // Landscape, with a top margin of 34 and a bottom margin of 28, a font size of 11 for every
    // cell, and nine widths for A to I.
    l.setup = {13, true, {0, 34, 40, 40, 0, 28}, 11,
        {1.13, 8, 19, 27, 8.25, 4.25, 9.38, 11.5, 21.5}};
    // Only 6 line rows fit under the cover on the first page and 21 on later ones; the titles row
    // is 19, two rows above the other layouts.
    l.rowsFirstPage = 6;
    l.rowsLaterPages = 21;
    l.coverTitlesRow = 19;
    l.pageNumberColumn = I;
    setLandscapeTitle(l, D, D, G);
    l.quantityColumn = E;
    l.unitColumn = F;
    l.priceColumn = G;
    l.amountColumn = H;
    l.remarkColumn = I;
    l.specColumn = split ? D : 0;
    l.lastColumn = I;
    l.footerLabelMergeTo = D;
    l.frameRowHeight = 17.25;
    l.frameHeightBelowFooter = true;
    // The same split rule as the A4 landscape layout: with split, the spec goes in D and the name
    // stops at C.
    l.nameMergeTo = split ? C : D;
    // D becomes a text column only in the split form, where it holds the spec.
    l.textColumns = split ? std::vector<int>{B, D, F, I} : std::vector<int>{B, F, I};
    l.verticalCenterTo = I;
    l.titlesRowFontSize = 10;
    l.footerLabelFontSize = 10;
    // The cover starts one row higher than in the other layouts: the customer is in rows 3 and 4
    // and the amounts in rows 8 to 10. It uses CustomerFirst and CustomerSecond where the others
    // use CustomerUpper and CustomerLower.
    l.cover = {height("A2", 28.5), height("A3:A4", 17.25), height("A5", 15),
        height("A6:A7", 13.5), height("A8:A9", 18.75), height("A10", 24),
        value("I1", T::PageOne, pagesOnly), right("I1", pagesOnly), value("D2", T::Title),
        font("D2", 24), merge("D2:G2"), center("D2"), value("I2", T::Date), font("I2", 10),
        right("I2"), value("B3", T::CustomerFirst), value("B4", T::CustomerSecond),
        font("B3:B4", 14), merge("B3:D3"), merge("B4:D4"), literal("H3", "No."), font("H3", 10),
        right("H3"), value("I3", T::EstimateNumber), font("I3", 10), left("I3"),
        value("B5", T::Sentence1), value("B6", T::Sentence2), value("B7", T::Sentence3),
        font("B5:B7", 10), merge("B5:D5"), merge("B6:D6"), merge("B7:D7"),
        literal("B8", "金　　　額"), literal("B9", "消　費　税"), literal("B10", "合　　計"),
        font("B10", 14), value("C8", T::Amount), value("C9", T::Tax), value("C10", T::Total),
        font("C8:C9", 16), font("C10", 20), yen("C8:C10"),
        value("G7", T::CompanyName2, company), font("G7", 10, company), merge("G7:I7", company),
        value("G8", T::CompanyName1, company), font("G8", 14, company), merge("G8:I8", company),
        value("G9", T::CompanyName3, company), font("G9", 10, company), merge("G9:I9", company),
        value("F10", T::Postal, company), font("F10", 9, company), right("F10", company),
        merge("E10:F10", company), value("G10", T::Address1, company),
        font("G10", 10, company), merge("G10:I10", company),
        value("H11", T::Address2, company), font("H11", 10, company),
        merge("H11:I11", company), value("G12", T::Telephone, company),
        font("G12", 9, company), merge("G12:H12", company), value("I12", T::Fax, company),
        font("I12", 9, company), font("G13:H13", 10, company), font("B16:I17", 10, company),
        literal("G13", "担当："), right("G13"), value("H13", T::Person), merge("H13:I13")};
    // The six conditions sit in two columns of three in rows 16 to 18: the B and C pairs are
    // merged to D, and the E and F pairs to I.
    const char* const captions[] = {"B16", "B17", "B18", "E16", "E17", "E18"};
    const char* const texts[] = {"C16", "C17", "C18", "F16", "F17", "F18"};
    const char* const merges[] = {
        "C16:D16", "C17:D17", "C18:D18", "F16:I16", "F17:I17", "F18:I18"};
    addConditions(l.cover, captions, texts, merges);
    // This layout has only two stamp boxes, at 210, starting at 600.
    for (const CoverStep& step : {box(600, 210), box(636, 210), border("B4:D4", 0, 3),
             border("B8:C10", 0, 2), border("B16:I17", 2, 2), textFormat("B3:B7"),
             textFormat("I3"), textFormat("G7:G10"), textFormat("H11"), textFormat("H13"),
             textFormat("C16:C18"), textFormat("F16:F18")})
        l.cover.push_back(step);
    return l;
}

WorkbookLayout b5LandscapeCoverLayout()
{
    WorkbookLayout l;
    // Eleven widths for A to K; columns D and H are narrow, at 1.75 and 4.
    l.setup = {13, true, {0, 34, 40, 40, 0, 28}, 11,
        {1.13, 14.25, 10.75, 1.75, 9, 6, 8.5, 4, 11, 13.5, 26.5}};
    // With separateCover, no detail page shares the cover, so both page kinds take 20 rows and the
    // column titles start at row 30.
    l.rowsFirstPage = 20;
    l.rowsLaterPages = 20;
    l.coverTitlesRow = 30;
    l.separateCover = true;
    l.pageNumberColumn = K;
    // The detail-page title is written in H but merged from E to J.
    setLandscapeTitle(l, H, E, J);
    l.quantityColumn = G;
    l.unitColumn = H;
    l.priceColumn = I;
    l.amountColumn = J;
    l.remarkColumn = K;
    l.lastColumn = K;
    l.frameRowHeight = 18.75;
    l.nameMergeTo = F;
    l.rowMergesThroughFooter = true;
    l.textColumns = {B, H, K};
    // The vertical centring runs to L, one column past lastColumn K.
    l.verticalCenterTo = L;
    // The title sits in H1 and the amounts in G8:G10, each merged over G:I. The company block lies
    // below the conditions, in rows 20 to 26, and the person in charge is in row 27. Some steps
    // here carry keepInSpeed or notInSpeed, which no other layout in these files uses.
    l.cover = {height("A1", 30.75), height("A2", 13.5), height("A3:A4", 17.25),
        height("A5:A7", 15), height("A8:A9", 18), height("A10", 27), height("A11", 12),
        height("A12", 13.5), height("A13:A18", 18), height("A19", 15), height("A20", 14.25),
        height("A21", 18.75), height("A22", 14.25), height("A23", 8), height("A24:A27", 14.25),
        value("H1", T::Title), font("H1", 26), merge("E1:J1"), center("H1"),
        value("K1", T::Date), right("K1"), value("B3", T::CustomerUpper),
        value("B4", T::CustomerLower), font("B3:B4", 14), merge("B3:G3"), merge("B4:G4"),
        literal("B12", "No."), right("B12"), value("C12", T::EstimateNumber), left("C12"),
        font("B5:B7", 10), value("B5", T::Sentence1), value("B6", T::Sentence2),
        value("B7", T::Sentence3), merge("B5:G5"), merge("B6:G6"), merge("B7:G7"),
        literal("E8", "金　　額"), literal("E9", "消 費 税"), literal("E10", "合　　計"),
        font("E8:E9", 12), font("E10", 14), merge("G8:I8", keepInSpeed),
        merge("G9:I9", keepInSpeed), merge("G10:I10", keepInSpeed), value("G8", T::Amount),
        value("G9", T::Tax), value("G10", T::Total), font("G8:G9", 16), font("G10", 20),
        yen("G8:G10"), value("H20", T::CompanyName2, company),
        value("H21", T::CompanyName1, company), font("H21", 14, company),
        value("H22", T::CompanyName3, company), center("H20:H22", company),
        merge("E20:J20", company), merge("E21:J21", company), merge("E22:J22", company),
        value("E24", T::Postal, company), font("E24", 10, company), merge("D24:E24", company),
        value("I24", T::Address1, company), merge("F24:J24", company),
        value("I25", T::Address2, company), merge("G25:J25", company),
        value("F26", T::Telephone, company), font("E26:H26", 10, company),
        merge("E26:G26", company), value("I26", T::Fax, company), merge("H26:J26", company),
        right("D24", company), center("I24", company), center("I25", company),
        center("F26", company), center("I26", company), literal("F27", "担当："), right("F27"),
        value("G27", T::Person), merge("G27:I27")};
    // The conditions take rows 13 to 18: captions in C, and texts in E merged to J.
    const char* const captions[] = {"C13", "C14", "C15", "C16", "C17", "C18"};
    const char* const texts[] = {"E13", "E14", "E15", "E16", "E17", "E18"};
    const char* const merges[] = {
        "E13:J13", "E14:J14", "E15:J15", "E16:J16", "E17:J17", "E18:J18"};
    addConditions(l.cover, captions, texts, merges);
    // Three stamp boxes sit at 375, starting at 500. The page break at A29 is the last step, so it
    // falls just before the titles row at 30.
    for (const CoverStep& step : {box(500, 375), box(536, 375), box(572, 375),
             border("B4:G4", 0, 3), border("E8:I10", 0, 2), border("C13:J18", 0, 2),
             textFormat("B3:B7"), textFormat("C12"), textFormat("H20:H22"), textFormat("I24:I25"),
             textFormat("E20:E22", notInSpeed), textFormat("F24", notInSpeed),
             textFormat("G25", notInSpeed), textFormat("G27"), textFormat("E13:E18"),
             pageBreak("A29")})
        l.cover.push_back(step);
    return l;
}

} // namespace rova::exports
