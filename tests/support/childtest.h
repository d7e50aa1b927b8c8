#pragma once

#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

namespace rova::test {

/// This test program started again as a child that runs only the test `test` (a gtest name),
/// with the environment variable `variable` set to `value`; the child test skips itself when
/// the variable is not set, so the normal run passes over it.
std::unique_ptr<QProcess> startChildTest(const QString& test, const char* variable, const QString& value);

/// Waits up to 20 s for `condition`; whether it came true.
bool waitFor(const std::function<bool()>& condition);

/// Makes the empty file `path` (a sign between a test and its child).
void touch(const QString& path);

} // namespace rova::test
