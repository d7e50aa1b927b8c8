#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rova::formats {

/// One report layout file carried inside an estimate file ("rep" objects of kind-8 records).
struct EmbeddedObject {
    QString storedName; ///< the name as the file holds it, decoded from CP932
    QString name; ///< the base name the file is extracted under; empty when unusable
    qint64 size = 0; ///< bytes the object declares
    bool complete = true; ///< false when the estimate file ends before the object does
};

/// Lists and extracts the report layout files embedded in an estimate file of generation 4, 5
/// or 6, reading it a record at a time. Names read from the file are reduced to a base name; a
/// name that cannot be used safely is listed but never extracted. An object's slices follow one
/// another: one that claims more bytes than its slices carry (cut short, or a size past the
/// end of the file) is listed but never extracted. The same rules serve the program's
/// extraction dialog and the estimate tool.
class EmbeddedReportFiles {
public:
    /// Record size of an estimate file by its extension: 788 for ".qi6" (any case), else 586.
    static int recordSizeFor(const QString& estimateFile);

    /// Reads the objects of `estimateFile`; false (errorString()) when it cannot be read.
    bool scan(const QString& estimateFile);
    const std::vector<EmbeddedObject>& reports() const { return reports_; }

    /// Chooses the target path of object `index`, or an empty text to leave the object out.
    using TargetChooser = std::function<QString(int index, const EmbeddedObject& report)>;

    /// Writes the wanted objects of the scanned file, each through a temporary file renamed
    /// into place. An unusable name or a truncated object is not written and noted in
    /// problems(); false (errorString()) when the estimate file or a target cannot be written.
    bool extract(const TargetChooser& targetFor);

    /// Messages about objects left out by extract(), one per object.
    const QStringList& problems() const { return problems_; }
    QString errorString() const { return error_; }

    /// The base name of a stored name, or an empty text when it is unusable (nothing left,
    /// "." or "..", a backslash, a control character, longer than a file name may be).
    static QString safeBaseName(const QString& storedName);
    /// A stored name as a message shows it: control characters as "\xNN".
    static QString visibleName(const QString& storedName);
    /// The longest file name the file systems take, in bytes.
    static constexpr int kMaxNameBytes = 255;

private:
    QString file_;
    int recordSize_ = 0;
    std::vector<EmbeddedObject> reports_;
    QStringList problems_;
    QString error_;
};

} // namespace rova::formats
