#pragma once

#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"

#include <QString>

#include <array>

namespace rova::model {

/// The fields of a detail line (Q8MEISAI) that the estimate engine reads and writes. Decimal
/// text fields stay texts (an empty text is distinct from 0); the amount fKin, a text in the
/// table, is amounts[0]. Null numbers read as 0.
struct LineRow {
    QString misNo;
    int kouNo = 0;
    int gyoNo = 0;
    QString hinCD; ///< line code, decimal text
    int gyoKu = 0; ///< LineKind
    int hinsyu = 0; ///< item kind
    int sHin = 0; ///< the code as an integer
    QString mei;
    QString mSu; ///< estimate quantity; first line of the range on range lines
    QString gSu; ///< cost quantity; last line of the range on range lines
    double kake = 0;
    QString mTan; ///< unit price
    double masTan
        = 0; ///< master price; carried labour factors on reference lines; tax base on tax lines
    QString mGen; ///< unit cost
    double masGen = 0;
    std::array<double, 5> mKake{}; ///< fMKake1 to fMKake5
    std::array<double, 14> amounts{}; ///< fKin, fGen, fZai ... fEGen2
    int ritsu1 = 0;
    int ritsu2 = 0;
    QString tanStr;
    double rouTan = 0;
    double rouGen = 0;
    double souTan = 0;
    double souKin = 0;
    double hokyu = 0;
    double teiTan = 0;
    double teiKin = 0;

    int code() const { return decimalTextInt(hinCD); }
    bool isReference() const { return isReferenceCode(code()); }
    bool isItemLine() const { return isItemCode(code()); }
    double estimateQuantity() const { return decimalTextValue(mSu); }
    double costQuantity() const { return decimalTextValue(gSu); }

    /// First and last line of the range of a subtotal or tax line.
    int rangeFirst() const { return decimalTextInt(mSu); }
    int rangeLast() const { return decimalTextInt(gSu); }
    void setRange(int first, int last)
    {
        mSu = QString::number(first);
        gSu = QString::number(last);
    }
    bool rangeContains(int lineNo) const { return rangeFirst() <= lineNo && lineNo <= rangeLast(); }
};

} // namespace rova::model
