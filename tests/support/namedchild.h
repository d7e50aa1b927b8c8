#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace rova::test {

/// The child of `parent` of type W whose objectName is `name` (the component name), found at
/// any depth; a missing child fails the test with its name instead of a null dereference.
template <class W> W& namedChild(const QObject& parent, const char* name)
{
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    if (!child)
        throw std::runtime_error(std::string("no child named ") + name);
    return *child;
}

} // namespace rova::test
