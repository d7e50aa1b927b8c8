#pragma once

#include "platform/db/tabledef.h"
#include "platform/db/value.h"

#include <functional>
#include <optional>
#include <vector>

namespace rova::db {

class DataSet;
class Field;

/// The handlers of a field, in the order the platform runs them.
struct FieldEvents {
    /// Converts the entered text to the field's value (instead of setAsString).
    std::function<void(Field&, const QString& text)> onSetText;
    /// Formats the value for editing or display.
    std::function<QString(const Field&, bool displayText)> onGetText;
    /// Runs before a new value is stored, with the proposed value visible through the field.
    /// An exception (the silent abort included) refuses that assignment only.
    std::function<void(Field&)> onValidate;
    /// Runs after a new value is stored.
    std::function<void(Field&)> onChange;
    /// The most CP932 bytes a text typed for the field may have (0: any length), for a field
    /// whose typed text is not stored as typed: a number or a code OnSetText converts (0), a
    /// text it stores in another field (that field's width). Unset: `Field::textLimit`'s rule.
    std::function<int(const Field&)> onTextLimit;
};

/// One field of a data set's current row. Reads show the row being edited (or, inside the
/// field's own OnValidate, the value being proposed); writes go through the field's checks and
/// events into the edit buffer. Null is distinct from 0 and "". Texts are cut to the field's
/// CP932 byte width, unless a rule of the file refuses such a text (OverlongTextRule); a
/// number given to a field that holds numbers (FieldDef::holdsNumber) is never cut: it keeps
/// the decimals the width holds, or is refused as beyond the field's range. The
/// settings of a field (label, required, range, format) belong to this cursor and may be changed
/// at run time.
class Field {
public:
    Field(DataSet& dataSet, int index, const FieldDef& def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return dataSet_; }
    int index() const { return index_; }
    const QString& fieldName() const { return def_.name; }
    FieldType dataType() const { return def_.type; }
    /// Byte width of a text field; 0 otherwise.
    int size() const { return def_.size; }
    const FieldDef& def() const { return def_; }

    /// The label used in messages and grid titles: the display label, else the field name.
    QString displayName() const;
    void setDisplayLabel(const QString& label) { def_.displayLabel = label; }
    bool required() const { return def_.required; }
    void setRequired(bool required) { def_.required = required; }
    void setMinValue(std::optional<double> value) { def_.minValue = value; }
    void setMaxValue(std::optional<double> value) { def_.maxValue = value; }
    const QString& displayFormat() const { return def_.displayFormat; }
    void setDisplayFormat(const QString& format) { def_.displayFormat = format; }
    int displayWidth() const { return def_.displayWidth; }
    void setDisplayWidth(int width) { def_.displayWidth = width; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    Value value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    /// The value as `asInteger`/`asFloat` give it, or nothing when the field is null.
    std::optional<int> asOptionalInteger() const;
    std::optional<double> asOptionalFloat() const;
    /// Money as value x 10^4.
    qint64 asCurrency() const;
    bool asBoolean() const;
    /// Days since 1899-12-30 (0 for null).
    double asDateTime() const;
    QByteArray asBytes() const;

    /// Stores a value in the field's own representation (as `value()` returns it).
    void setValue(const Value& value);
    void setAsString(const QString& text);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsCurrency(qint64 scaled);
    void setAsBoolean(bool value);
    void setAsDateTime(double days);
    void setAsBytes(const QByteArray& bytes);
    void clear();
    /// Throws what setAsString(`text`) would throw before the field's handlers run (the file's
    /// rule for a text the field cannot hold whole, a number it cannot hold, the range),
    /// assigning nothing: a caller that writes several fields offers the one that may refuse
    /// first.
    void checkAssignable(const QString& text) const;

    /// The text for editing: OnGetText (displayText false) or asString.
    QString text() const;
    /// The text for display: OnGetText (displayText true); else a number in the field's
    /// display format when it has one (nothing for null), or asString.
    QString displayText() const;
    /// Entry of a typed text: OnSetText when set, else setAsString.
    void setText(const QString& text);
    /// The most CP932 bytes a text typed for the field may have, so that nothing typed is cut:
    /// OnTextLimit when set, else a text field's width; 0 (any length) for other fields.
    int textLimit() const;

    /// The field's handlers; assign and detach them through this.
    FieldEvents& events() { return events_; }
    const FieldEvents& events() const { return events_; }
    /// A number free for the program's use, kept with the field object (e.g. a request to
    /// register a typed code when the row is posted).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    /// A value converted to this field's stored representation (text cut to the width), as
    /// an assignment would store it, without checks or events. Used for keys.
    Value toStored(const Value& value) const { return normalised(value); }
    /// The same with the range check of an assignment (FieldRangeError), still without events.
    /// Used by bulk appends.
    Value toCheckedStored(const Value& value) const;

    /// Called by the data set: definition of a reopened table (keeps handlers and settings).
    void redefine(int index, const FieldDef& def);
    /// The innermost value proposed to this field for edit buffer `serial`, if any.
    const Value* proposal(quint64 serial) const;

private:
    struct Proposal {
        Value value;
        quint64 serial;
        bool superseded = false; ///< a nested assignment stored a value meanwhile
    };

    Value fromInteger(qint64 value) const;
    Value fromFloat(double value) const;
    Value fromCurrency(qint64 scaled) const;
    Value fromText(const QString& text) const;
    Value normalised(Value value) const;
    Value uncut(const Value& value) const;
    void checkRange(const Value& value) const;
    [[noreturn]] void conversionFailed(const QString& text, const char* kind) const;

    DataSet& dataSet_;
    int index_;
    FieldDef def_;
    bool readOnly_ = false;
    std::vector<Proposal> proposals_;
    FieldEvents events_;
    int tag_ = 0;
};

} // namespace rova::db
