#pragma once

#include <QString>

namespace rova::test {

/// The header values of an estimate file written for the estimate list's tests.
struct ListedEstimate {
    QString estimateNo = QStringLiteral("M-001");
    QString constructionName = QStringLiteral("本社ビル改修工事");
    QString submitTo1 = QStringLiteral("株式会社 山田建設");
    QString submitTo2 = QStringLiteral("御中");
    QString personName = QStringLiteral("鈴木");
    int createdYear = 2004, createdMonth = 5, createdDay = 6;
    int submitYear = 2005, eraOffset = 1988, submitMonth = 4, submitDay = 1;
    int customerCode = 12, personCode = 3, ownCompanyCode = 1;
    int kind = 1, orderState = 2;
    double created = 0, modified = 0, printed = 0; ///< day counts (generations 5 and 6)
};

/// Writes a small estimate with `values` in its header to `path` through the writer of the
/// path's extension (.qi6, .qi5, .qi4, .qi3/.qia/.rov, any case).
void writeListedEstimate(const QString& path, const ListedEstimate& values = {});

} // namespace rova::test
