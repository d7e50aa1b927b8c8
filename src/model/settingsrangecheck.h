#pragma once

#include "model/settingsrow.h"

#include <QString>

#include <optional>

namespace rova::model {

/// The ranges the schema declares for fields of the settings record: those of the cover boxes
/// they give a new estimate (the tax rate, the labour unit prices A to E). 初期設定's OK and
/// 新規作成 check alike, so what the one takes the other can use.
class SettingsRangeCheck {
public:
    /// A value a field cannot hold and the field to put the focus on.
    struct Failure {
        QString message; ///< the data layer's message, beginning with "\r\n"
        QString field;
        QString label; ///< the field's title (消費税率, 労務単価A)
    };

    /// The first field, in record order, whose value a new estimate cannot take, whether the
    /// user changed it or an earlier version stored it: a number outside its range, or an empty
    /// field whose empty value (0) is (the message asks for a value).
    static std::optional<Failure> check(const SettingsRow& row);
};

} // namespace rova::model
