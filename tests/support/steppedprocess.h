#pragma once

#include <QProcess>

#include <functional>

namespace rova::test {

/// Lets the running `process` go on in short steps, stopped between them (SIGSTOP), until
/// `reached` holds, looked at while it is stopped: a stage of its work, however short, is
/// never missed, since the process does nothing while the test looks, however loaded the
/// machine. True when reached: the process is left stopped there (kill it, or continue it with
/// SIGCONT). False when the process ended first, or stopped no more within the wait bound.
bool stepUntil(QProcess& process, const std::function<bool()>& reached);

} // namespace rova::test
