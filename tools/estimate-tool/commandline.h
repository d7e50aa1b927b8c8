#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

/// What the commands share in reading their command line. A mistake in it is an
/// std::invalid_argument, which the tool writes before its usage (exit code 2).

/// A command-line mistake said in `text`.
std::invalid_argument commandLineMistake(const QString& text);

/// An option no command knows: "ｵﾌﾟｼｮﾝ <option> はありません".
std::invalid_argument unknownOption(const QString& option);

/// The supplier code of --supplier: a whole number from 1.
int supplierCodeOf(const QString& text);

/// The bytes of a settings file named on the command line (--settings, --options); throws
/// std::runtime_error with "設定ﾌｧｲﾙを読めません: <path>: <cause>" when it is missing, no
/// regular file, larger than any settings file or cannot be read.
QByteArray settingsArgumentBytes(const QString& path);
