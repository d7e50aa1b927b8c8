#pragma once

#include "model/settingsrow.h"

#include <QString>

#include <optional>

namespace rova::model {

/// The ranges the schema declares for fields of the settings record: those of the cover boxes
/// they give a new estimate (the tax rate, the labour unit prices A to E).
class SettingsRangeCheck {
public:
    /// A value outside its field's range and the field to put the focus on.
    struct Failure {
        QString message; ///< the data layer's range message, beginning with "\r\n"
        QString field;
    };

    /// The first field, in record order, that `edited` changed from `before` to a number
    /// outside its range; a value the user left as it was passes.
    static std::optional<Failure> check(const SettingsRow& edited, const SettingsRow& before);
};

} // namespace rova::model
