#pragma once

#include "controls/commandregistry.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace rova::shell {

/// What the commands that start the separate programs (the layout designer and the
/// converters) need of the main window.
struct ExternalProgramHost {
    /// The folder the separate programs are installed in (the program's own folder).
    QString programFolder;
    /// Closes the main window as 終了 does; false when an estimate window's save prompt was
    /// cancelled (the program goes on).
    std::function<bool()> closeProgram;
    /// Starts `program` (an absolute path) with `arguments`; empty: a detached process.
    std::function<bool(const QString& program, const QStringList& arguments)> start = {};
};

/// The absolute path of the separate program `name` ("LayDesign6.exe") in `folder`: the
/// executable file of that name, or of that name without ".exe"; empty when there is none.
QString findExternalProgram(const QString& folder, const QString& name);

/// ﾚﾎﾟｰﾄ ｴﾃﾞｨﾀ (N2) starts the layout designer beside the program; ﾏｽﾀ変換 (K1), ﾏｽﾀ一括変換
/// (A1) and 見積書一括変換 (F1) ask, close the program and start their converter. A program
/// that is missing is reported before anything closes.
void RegisterExternalPrograms(controls::CommandRegistry& registry, ExternalProgramHost host);

} // namespace rova::shell
