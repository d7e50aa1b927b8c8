#pragma once

#include <QString>

#include <vector>

namespace rova::reports {

/// An estimate file the estimate list shows: its name (column 1) and its folder (column 13,
/// with a trailing delimiter).
struct TitleListEntry {
    QString fileName;
    QString folder;
};

/// The estimate list's filter as the title list's page header names it. A value of 0 means
/// "any".
struct TitleListFilter {
    int orderState = 0; ///< 1 未定, 2 受注, 3 失注
    int kind = 0; ///< 1 見積, 2 請求, 3 その他
    int dateFrom = 0; ///< yyyymmdd
    int dateTo = 0;
    int customerCode = 0;
    int personCode = 0;
    int ownCompanyCode = 0;
    QString generations; ///< the extensions listed, e.g. ".qi6.qi5.qi4.rov.qia.qi3"
};

/// What the title list prints: the rows of the estimate list window (`FrmHyo3`) in their
/// order, its folder and its filter.
struct TitleListSource {
    std::vector<TitleListEntry> estimates;
    QString listFolder; ///< the folder listed, without a trailing delimiter unless a root
    QString folderText; ///< the text of the folder box (`eFldName`)
    TitleListFilter filter;
};

} // namespace rova::reports
