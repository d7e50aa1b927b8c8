#include "features/export/workbook/coverprogram.h"
#include "features/export/workbook/layouttables.h"

namespace rova::exports {

using namespace cover;
using T = CoverText;

namespace {

/// The cover steps the A4 portrait layouts share up to the own company.
std::vector<CoverStep> a4PortraitTop(const char* pageCell, const char* dateCell,
    const char* numberCaption, const char* numberCell)
{
    // The four cell parameters let both portrait layouts share this block. The remarks layout
    // passes I1, I2, H4 and I4; the plain one passes H1, H2, G4 and H4, because its last column is
    // H. Every other cell here lies in B to E, which both layouts have.
    return {value(pageCell, T::PageOne, pagesOnly), right(pageCell), value("D2", T::Title),
        font("D2", 24), merge("D2:E2"), center("D2"), value(dateCell, T::Date), right(dateCell),
        value("B4", T::CustomerUpper), value("B5", T::CustomerLower), font("B4:B5", 14),
        merge("B4:D4"), merge("B5:D5"), merge("B6:D6"), merge("B7:D7"), merge("B8:D8"),
        literal(numberCaption, "No."), right(numberCaption), value(numberCell, T::EstimateNumber),
        left(numberCell), value("B6", T::Sentence1), value("B7", T::Sentence2),
        value("B8", T::Sentence3), literal("B9", "金　　額"), literal("B10", "消費税"),
        literal("B11", "合　　計"), value("C9", T::Amount), value("C10", T::Tax),
        value("C11", T::Total), font("C9:C10", 16), font("B11", 14), font("C11", 20),
        yen("C9:C11")};
}

/// Person in charge, the six conditions in B:C, stamp boxes, borders and text formats.
std::vector<CoverStep> a4PortraitBottom(double boxLeft, const char* numberCell)
{
    // G14 merged over G:H fits both portrait layouts, since each has at least column H.
    std::vector<CoverStep> steps{literal("F14", "担当："), right("F14"), value("G14", T::Person),
        merge("G14:H14")};
    const char* captions[] = {"B15", "B16", "B17", "B18", "B19", "B20"};
    const char* texts[] = {"C15", "C16", "C17", "C18", "C19", "C20"};
    const char* merges[] = {"C15:E15", "C16:E16", "C17:E17", "C18:E18", "C19:E19", "C20:E20"};
    for (int i = 0; i < 6; ++i) {
        // The captions and conditions are picked by offset from Caption1 and Condition1, so the
        // six members of each must stay consecutive in CoverText. For example, i = 2 puts Caption3
        // in B17 and Condition3 in C17.
        steps.push_back(value(captions[i], T(int(T::Caption1) + i)));
        steps.push_back(value(texts[i], T(int(T::Condition1) + i)));
    }
    // All six merges are pushed after the twelve values, unlike addConditions in the B5 file,
    // which interleaves each merge with its condition.
    for (const char* range : merges)
        steps.push_back(merge(range));
    // Three stamp boxes sit 36 points apart at 245. With boxLeft 385 they start at 385, 421 and
    // 457.
    for (int i = 0; i < 3; ++i)
        steps.push_back(box(boxLeft + 36 * i, 245));
    // The borders and the text formats come last, after every value and merge of the block.
    for (const CoverStep& step : {border("B5:D5", 0, 3), border("B9:C11", 0, 2),
             border("B15:E19", 2, 2), textFormat("B4:B8"), textFormat(numberCell),
             textFormat("E8:E11"), textFormat("G12"), textFormat("G14"), textFormat("C15:C20")})
        steps.push_back(step);
    return steps;
}

// Concatenates the parts in the order given and keeps each part's step order, so the joined cover
// lists the steps exactly as the parts do.
std::vector<CoverStep> joinSteps(std::initializer_list<std::vector<CoverStep>> parts)
{
    std::vector<CoverStep> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

} // namespace

WorkbookLayout a4LandscapeRemarksLayout(bool split)
{
    WorkbookLayout l;
    // The fields follow WorkbookSheetSetup: paper code 9, landscape, and margins of header 0, top
    // 40, left 40, right 40, footer 0 and bottom 57. The sheet font size is 0, which leaves the
    // sheet's own size. Then come ten widths for A to J, with A a narrow 1.13 gutter.
    l.setup = {9, true, {0, 40, 40, 40, 0, 57}, 0,
        {1.13, 11, 23, 28, 11, 5, 10, 14, 4, 19.13}};
    // Only eight line rows fit under the cover block on the first page, against 24 on later pages;
    // the column titles start at row 21.
    l.rowsFirstPage = 8;
    l.rowsLaterPages = 24;
    l.coverTitlesRow = 21;
    l.pageNumberColumn = J;
    l.titleColumn = D;
    l.titleMergeFrom = D;
    l.titleMergeTo = G;
    l.headingRowOffset = 1;
    l.titleFontSize = 26;
    l.titleRowHeight = 30.75;
    l.quantityColumn = E;
    l.unitColumn = F;
    l.priceColumn = G;
    l.amountColumn = H;
    l.remarkColumn = I;
    // In the split form the spec goes to D and the name merge stops at C. Otherwise the name is
    // merged over B:D and there is no spec column.
    l.specColumn = split ? D : 0;
    l.lastColumn = J;
    l.footerLabelMergeTo = D;
    l.frameRowHeight = 17.25;
    l.frameHeightBelowFooter = true;
    l.nameMergeTo = split ? C : D;
    l.remarkMergeTo = J;
    // D is a text column in both forms here, unlike the B5 landscape layout, where D is text only
    // when split.
    l.textColumns = {B, D, F, I};
    l.verticalCenterTo = J;
    const double heights[] = {10.5, 30.75, 13.5, 17.25, 18, 15, 13.5, 14.25, 19.5, 18.75, 24,
        13.5, 15, 19.5, 13.5, 13.5, 21};
    const char* rows[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11",
        "A12", "A13", "A14", "A15", "A16", "A17"};
    // Each heights[i] goes to row i + 1, so both tables need 17 entries in the same order.
    for (int i = 0; i < 17; ++i)
        l.cover.push_back(height(rows[i], heights[i]));
    l.cover.push_back(height("A31", 10.5));
    // Column J holds the page number, the date and the estimate number. The company block fills
    // H8:J13, to the right of the amounts in B9:C11. The six conditions sit in two columns of
    // three: the B and C pairs are merged to D, and the E and F pairs to J.
    for (const CoverStep& step : {value("J1", T::PageOne, pagesOnly), right("J1", pagesOnly),
             value("D2", T::Title), font("D2", 26), merge("D2:G2"), center("D2"),
             value("J2", T::Date), right("J2"), value("B4", T::CustomerUpper),
             value("B5", T::CustomerLower), font("B4:B5", 14), merge("B4:D4"), merge("B5:D5"),
             literal("I4", "No."), right("I4"), value("J4", T::EstimateNumber), left("J4"),
             value("B6", T::Sentence1), value("B7", T::Sentence2), value("B8", T::Sentence3),
             merge("B6:D6"), merge("B7:D7"), merge("B8:D8"), literal("B9", "金　　額"),
             literal("B10", "消費税"), literal("B11", "合　　計"), value("C9", T::Amount),
             value("C10", T::Tax), value("C11", T::Total), font("C9:C10", 16), font("C11", 20),
             yen("C9:C11"), value("H8", T::CompanyName2, company), merge("H8:J8", company),
             value("H9", T::CompanyName1, company), font("H9", 14, company),
             merge("H9:J9", company), value("H10", T::CompanyName3, company),
             merge("H10:J10", company), value("G11", T::Postal, company),
             font("G11", 10, company), right("G11", company), value("H11", T::Address1, company),
             merge("H11:J11", company), value("I12", T::Address2, company),
             merge("I12:J12", company), value("H13", T::Telephone, company),
             value("J13", T::Fax, company), font("H13:J13", 10, company),
             merge("H13:I13", company), literal("H14", "担当："), right("H14"),
             value("I14", T::Person), merge("I14:J14"), value("B18", T::Caption1),
             value("C18", T::Condition1), merge("C18:D18"), value("B19", T::Caption2),
             value("C19", T::Condition2), merge("C19:D19"), value("B20", T::Caption3),
             value("C20", T::Condition3), merge("C20:D20"), value("E18", T::Caption4),
             value("F18", T::Condition4), merge("F18:J18"), value("E19", T::Caption5),
             value("F19", T::Condition5), merge("F19:J19"), value("E20", T::Caption6),
             value("F20", T::Condition6), merge("F20:J20"), box(640, 248), box(676, 248),
             box(712, 248), border("B5:D5", 0, 3), border("B9:C11", 0, 2),
             border("B18:J18", 2, 2), border("B19:J19", 2, 2), textFormat("B4:B8"),
             textFormat("J4"), textFormat("H8:H11"), textFormat("I12"), textFormat("I14"),
             textFormat("C18:C20"), textFormat("F18:F20")})
        l.cover.push_back(step);
    return l;
}

WorkbookLayout a4PortraitRemarksLayout()
{
    WorkbookLayout l;
    // Portrait with top and bottom margins of 57, and nine widths for columns A to I.
    l.setup = {9, false, {0, 57, 40, 40, 0, 57}, 0,
        {1.13, 10.25, 18.5, 15.5, 7.38, 4.25, 8, 9.88, 11.5}};
    // The portrait pages hold 24 rows under the cover and 39 on later pages, against 8 and 24 for
    // the A4 landscape layout.
    l.rowsFirstPage = 24;
    l.rowsLaterPages = 39;
    l.coverTitlesRow = 21;
    l.pageNumberColumn = I;
    l.titleColumn = D;
    l.titleMergeFrom = D;
    l.titleMergeTo = E;
    // The heading sits two rows from the title here, against one in the landscape layouts.
    l.headingRowOffset = 2;
    l.titleFontSize = 24;
    l.titleRowHeight = 28.5;
    l.quantityColumn = E;
    l.unitColumn = F;
    l.priceColumn = G;
    l.amountColumn = H;
    l.remarkColumn = I;
    l.lastColumn = I;
    l.frameRowHeight = 17.25;
    l.nameMergeTo = D;
    // Per-row merges continue through the footer row instead of stopping above it.
    l.rowMergesThroughFooter = true;
    l.textColumns = {B, F, I};
    l.verticalCenterTo = I;
    // The order is the row heights, then the shared top with its cells in column I, then the
    // company block in E:I, then the shared bottom with stamp boxes from 385.
    l.cover = joinSteps({{height("A1", 13.5), height("A2", 28.5), height("A3", 13.5),
                             height("A4", 17.25), height("A5", 18), height("A6:A8", 13.5),
                             height("A9:A10", 18.75), height("A11", 24), height("A14", 18),
                             height("A15:A18", 13.5)},
        a4PortraitTop("I1", "I2", "H4", "I4"),
        {value("E8", T::CompanyName2, company), value("E9", T::CompanyName1, company),
            font("E9", 14, company), value("E10", T::CompanyName3, company),
            value("D11", T::Postal, company), font("D11", 10, company), right("D11", company),
            value("E11", T::Address1, company), value("G12", T::Address2, company),
            value("E13", T::Telephone, company), value("H13", T::Fax, company),
            font("E13:H13", 10, company), merge("E8:I8", company), merge("E9:I9", company),
            merge("E10:I10", company), merge("E11:I11", company), merge("E13:G13", company),
            merge("H13:I13", company)},
        a4PortraitBottom(385, "I4")});
    return l;
}

WorkbookLayout a4PortraitPlainLayout()
{
    // Copies the remarks layout and changes only what depends on dropping column I: the widths,
    // the page-number column, the last column, the text columns and the centring. A remark column
    // of 0 means none. The row counts, the title settings and the other columns carry over.
    WorkbookLayout l = a4PortraitRemarksLayout();
    l.setup.columnWidths = {1.13, 10.25, 21, 18, 8, 5, 9.25, 13.88};
    l.pageNumberColumn = H;
    l.remarkColumn = 0;
    l.lastColumn = H;
    l.textColumns = {B, F};
    l.verticalCenterTo = H;
    l.cover = joinSteps({{height("A1", 13.5), height("A2", 28.5), height("A3", 13.5),
                             height("A4", 17.25), height("A5", 18), height("A6:A8", 13.5),
                             height("A9", 21), height("A10", 18.75), height("A11", 24),
                             height("A14", 18), height("A15:A18", 13.5)},
        a4PortraitTop("H1", "H2", "G4", "H4"),
        {value("E8", T::CompanyName2, company), value("E9", T::CompanyName1, company),
            font("E9", 14, company), value("E10", T::CompanyName3, company),
            value("D11", T::Postal, company), font("D11", 10, company), right("D11", company),
            value("E11", T::Address1, company), value("G12", T::Address2, company),
            value("E13", T::TelephoneAndFax, company), font("E13:G13", 10, company),
            merge("E8:H8", company), merge("E9:H9", company), merge("E10:H10", company),
            merge("E11:H11", company), merge("G12:H12", company), merge("E13:H13", company)},
        a4PortraitBottom(415, "H4")});
    return l;
}

} // namespace rova::exports
