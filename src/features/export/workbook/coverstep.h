#pragma once

namespace rova::exports {

/// What a cover cell shows. The customer, estimate number and date are those of the estimate
/// header as the editor shows them; the company texts those of the own-company row.
enum class CoverText {
    Literal,
    PageOne, ///< "P. 1"
    Title, ///< `fHyodai`
    Date, ///< era, year "年" month "月" day "日"
    CustomerUpper, ///< `fTei1` when `fTei2` is not empty, else nothing
    CustomerLower, ///< `fTei2` + " " + `fKeisyo`, or `fTei1` + " " + `fKeisyo`
    CustomerFirst, ///< `fTei1` always
    CustomerSecond, ///< `fTei2` + " " + `fKeisyo` always
    EstimateNumber, ///< `fMisNo2`
    Sentence1,
    Sentence2,
    Sentence3,
    Amount,
    Tax,
    Total,
    CompanyName1, ///< `fMei1`
    CompanyName2,
    CompanyName3,
    Postal, ///< "〒" + `fYubin`, or "〒" and eight blanks
    Address1,
    Address2,
    Telephone, ///< "TEL " + `fTel1`
    Fax, ///< "FAX " + `fTel2`
    TelephoneAndFax, ///< "TEL " + `fTel1` + "  FAX " + `fTel2`
    TelephoneAndFaxNarrow, ///< "TEL " + `fTel1` + " FAX " + `fTel2`
    Person, ///< `fTMei`
    Caption1, ///< `fJyo1` to `fJyo6`
    Caption2,
    Caption3,
    Caption4,
    Caption5,
    Caption6,
    Condition1, ///< `fKMei`, `fKBasyo`, `fKigen`, `fBikou`, `fGaiyo`, `fHarai`
    Condition2,
    Condition3,
    Condition4,
    Condition5,
    Condition6,
};

/// One operation of a layout's cover block.
enum class CoverOp {
    Value, ///< `text` into the cell
    FontSize,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Merge, ///< left out under speed priority unless `KeepInSpeed`
    TextFormat, ///< "@"
    CurrencyFormat, ///< the yen amount format
    RowHeight, ///< rows of the range
    Border, ///< bottom edge of every cell: line style `number`, weight `weight`
    Box, ///< a stamp box, left `number`, top `weight` (points)
    PageBreak, ///< a manual page break above the range's row
    SheetFontSize,
};

/// When an operation runs.
enum class CoverWhen {
    Always,
    Company, ///< only when the own-company row is found
    PageBreaks, ///< only with page breaks
    KeepInSpeed, ///< a merge made also under speed priority
    NotInSpeed, ///< not under speed priority (besides merges, which never run then)
};

struct CoverStep {
    CoverOp op;
    const char* range = "";
    CoverText text = CoverText::Literal;
    const char* literal = "";
    double number = 0;
    double weight = 0;
    CoverWhen when = CoverWhen::Always;
};

} // namespace rova::exports
