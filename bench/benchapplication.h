#pragma once

#include <QApplication>

namespace rova::bench {

/// Windows need an application object; the benchmarks make one, offscreen unless
/// QT_QPA_PLATFORM says otherwise.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rova_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

} // namespace rova::bench
