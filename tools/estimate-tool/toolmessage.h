#pragma once

#include <QString>

/// Writes `text` to the error output as one line of the tool's: "estimate-tool: " and the text,
/// each line break inside it (CR LF, CR or LF, which the program's message boxes use to set
/// a cause apart) a blank, so a message is one line on the terminal and in a log.
void writeToolMessage(const QString& text);

/// Writes `text` as writeToolMessage does, as an error: the tool ends with 1 once one was
/// written, whatever the command did afterwards (an error of a step that closes the work).
void writeToolError(const QString& text);

/// Whether an error was written since the tool started.
bool toolErrorWritten();
