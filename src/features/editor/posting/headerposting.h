#pragma once

#include <QDate>
#include <QString>

namespace rova::db {
class Table;
}

namespace rova::editor {

/// The handlers of the estimate header (Q8KENMEI) that the detail page relies on: the
/// registration date and null numbers before a post, and the era year of the submission date
/// (stored as western year fYY2 with its era offset fWa2, shown and typed as the era year).
class HeaderPosting {
public:
    /// `header`: the window's header cursor; `eraName` and `eraOffset`: the settings' fNengo
    /// and fWa (western year = era year + offset).
    HeaderPosting(db::Table& header, const QString& eraName, int eraOffset);

    /// TblKenBeforePost: registration date `today` in the settings' era, fWa2 from fWa1 when
    /// it is 0, null numbers 0 and null labour prices and pattern number "0".
    void BeforePost(const QDate& today);

    /// TblKenfYY2GetText: the era year of the submission date; empty for none.
    static QString submissionYearText(int westernYear, int eraOffset);

    /// TblKenfYY2SetText: stores the typed era year (empty or 0 clears the year and takes the
    /// settings' era offset). A text that is no number raises the conversion error.
    void setSubmissionYear(const QString& text);

private:
    db::Table& header_;
    QString eraName_;
    int eraOffset_;
};

} // namespace rova::editor
