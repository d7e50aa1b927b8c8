#pragma once

#include <QByteArray>
#include <QString>

namespace rova::os {

/// Takes what the process writes to its standard error while the capture lasts into a file,
/// for a library that writes texts of its own there (libxlsxwriter's "[ERROR] …"): the caller
/// passes them on to the log instead of the user's terminal. Where the file cannot be made,
/// nothing is captured.
class StandardErrorCapture {
public:
    /// Starts capturing into `file` (replaced when it exists).
    explicit StandardErrorCapture(const QString& file);
    /// Ends the capture when `finish` did not.
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    /// Ends the capture: standard error goes where it went before; what was written meanwhile.
    QByteArray finish();

private:
    QString file_;
    int savedFd_ = -1;
};

} // namespace rova::os
