#pragma once

#include "model/settingsrow.h"

#include <QString>

#include <optional>

namespace rova::model {

/// The ten cost ranges of the settings record (fBunS1/fBunE1 …
/// fBunS10/fBunE10): item codes of the expense items that classify into
/// labour, expenses and the other classes.
class CostRangeCheck {
public:
    static constexpr int kRanges = 10;
    static constexpr int kFirstCode = 1001;
    static constexpr int kLastCode = 90999;

    /// The first faulty range and the field to put the focus on.
    struct Failure {
        QString message; ///< the warning text, beginning with "\r\n"
        QString field; ///< fBunSn or fBunEn
    };

    /// Checks the ranges in order: a pair with both codes empty passes; an
    /// empty code, a code outside 1001 … 90999 or a last code below the first
    /// fails.
    static std::optional<Failure> check(const SettingsRow& row);

    static QString firstField(int range);
    static QString lastField(int range);
};

} // namespace rova::model
