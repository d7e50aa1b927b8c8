#pragma once

#include <QString>

/// Writes `text` to the error output as one line of the tool's: "estimate-tool: " and the text,
/// each line break inside it (CR LF, CR or LF, which the program's message boxes use to set
/// a cause apart) a blank, so a message is one line on the terminal and in a log.
void writeToolMessage(const QString& text);
