#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <map>
#include <optional>
#include <vector>

namespace rova::exports {

/// One detail line as the workbook shows it (Q8MEISAI).
struct WorkbookLine {
    int kind = 0; ///< `fGyoKu`
    QString code; ///< `fHinCD`
    QString name; ///< `fMei`
    QString quantity; ///< `fMSu`, decimal text
    QString unit; ///< `fTani`
    QString unitPrice; ///< `fMTan`, decimal text
    QString amount; ///< `fKin`, decimal text
    double taxIncludedPrice = 0; ///< `fSouTan`
    double taxIncludedAmount = 0; ///< `fSouKin`
    QString remark; ///< `fBikou`
    QString priceText; ///< `fTanStr`
    QString amountText; ///< `fKinStr`
};

/// A work item the workbook shows, with its lines in line order.
struct WorkbookWorkItem {
    int number = 0; ///< `fKouNo`
    int printHeader = 0; ///< `fPNo`, 0 automatic
    std::vector<WorkbookLine> lines;
};

/// The texts of a detail print header (Q8PRH).
struct WorkbookPrintHeader {
    QString title; ///< `fHyoM`
    QString name; ///< `fHinM`
    QString quantity; ///< `fSuM`
    QString unit; ///< `fTaniM`
    QString price; ///< `fTanM`
    QString amount; ///< `fKinM`
    QString remark; ///< `fBiM`
    QString carryForward; ///< `fMoji1`
    QString total; ///< `fMoji2`
};

/// Everything the estimate workbook shows, as plain values.
struct EstimateWorkbookData {
    QVariantMap header; ///< the estimate header row (Q8KENMEI), field name -> value
    std::optional<QVariantMap> ownCompany; ///< the own-company row of the header's `fSyaCD`
    QString firstScreen; ///< `fYusen` of the settings record
    std::vector<WorkbookWorkItem> workItems; ///< attached work items in the run's order
    std::map<int, WorkbookPrintHeader> printHeaders; ///< by `fCD`
    /// The name of the first line of the estimate whose code is the number of a work item.
    QHash<int, QString> headings;
};

} // namespace rova::exports
