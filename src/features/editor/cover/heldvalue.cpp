/*
 * Restores a held header value by lifting the field's minimum and maximum for one assignment.
 * RangeLifted saves the definition's bounds, clears them, and puts them back in its destructor.
 */
#include "features/editor/cover/heldvalue.h"

#include "platform/db/field.h"

#include <optional>

namespace rova::editor {

namespace {

/// The field's range, taken off for the length of a scope.
class RangeLifted {
public:
    explicit RangeLifted(db::Field& field)
        : field_(field)
        , least_(field.def().minValue)
        , most_(field.def().maxValue)
    {
        field_.setMinValue(std::nullopt);
        field_.setMaxValue(std::nullopt);
    }
    ~RangeLifted()
    {
        field_.setMinValue(least_);
        field_.setMaxValue(most_);
    }
    RangeLifted(const RangeLifted&) = delete;
    RangeLifted& operator=(const RangeLifted&) = delete;

private:
    db::Field& field_;
    std::optional<double> least_;
    std::optional<double> most_;
};

} // namespace

void giveBackHeldValue(db::Field& field, const db::Value& value)
{
    // The guard lives past setValue, so the range is restored even when setValue throws.
    const RangeLifted lifted(field);
    field.setValue(value);
}

} // namespace rova::editor
