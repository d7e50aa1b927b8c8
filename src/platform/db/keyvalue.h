#pragma once

#include "platform/db/value.h"

#include <vector>

namespace rova::db {

/// One value of a key, a range end or a locate, written naturally at the call site:
/// `t.findKey({misNo, 3, 5})`, `t.setRange({"FrmMis", 0}, {"FrmMis", 0})`. Each value is
/// converted to the type of the field it is compared with.
class KeyValue {
public:
    KeyValue(std::nullptr_t) { }
    KeyValue(int v)
        : value_(qint64(v))
    {
    }
    KeyValue(qint64 v)
        : value_(v)
    {
    }
    KeyValue(double v)
        : value_(v)
    {
    }
    KeyValue(bool v)
        : value_(qint64(v ? 1 : 0))
    {
    }
    KeyValue(const char* v)
        : value_(QString::fromUtf8(v))
    {
    }
    KeyValue(const QString& v)
        : value_(v)
    {
    }
    KeyValue(const Value& v)
        : value_(v)
    {
    }

    const Value& value() const { return value_; }

private:
    Value value_;
};

using KeyValues = std::vector<KeyValue>;

} // namespace rova::db
