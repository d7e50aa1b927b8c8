#pragma once

#include <QString>

#include <memory>

namespace rova::os {
class StagingFolder;
}

namespace rova::documents {

class EstimateDocument;

/// The file an open estimate is copied through (見積書を複製, 請求繰越処理, a new estimate of
/// the amount trial's rows): written from the work tables, then read back at once into a new
/// document. It lies in a staging folder of its own inside the folder of copies
/// (os::StagingFolder), whose lock keeps every clean-up from it while the copy lasts; it goes
/// with the object, and what a killed run left goes with the next copy or the next start
/// (`removeLeftBehind`), never a file the program did not make. What is said of the copy never
/// names this file: a refused read names the estimate copied, as the user knows it, a refused
/// write the folder of copies.
class EstimateCopyFile {
public:
    /// The copy of `source`'s estimate to be made in `folder`.
    EstimateCopyFile(const QString& folder, const EstimateDocument& source);
    ~EstimateCopyFile();
    EstimateCopyFile(const EstimateCopyFile&) = delete;
    EstimateCopyFile& operator=(const EstimateCopyFile&) = delete;

    /// False when its folder could not be made (errorString() says where and why).
    bool isValid() const { return staging_ != nullptr; }
    QString errorString() const { return error_; }
    QString path() const { return path_; }
    /// The estimate copied as the user knows it: its file, else its window's caption.
    QString sourceName() const { return sourceName_; }
    /// A refused write of this file (`text`, naming it) as the user knows it: the folder of
    /// copies cannot be written, with the cause; the estimate copied was only read, so it is
    /// not named. A text that names another file (a work table) stays as it is.
    QString writeRefusal(const QString& text) const;

    /// Removes from `folder` the copies killed runs left.
    static void removeLeftBehind(const QString& folder);

private:
    QString folder_;
    std::unique_ptr<os::StagingFolder> staging_;
    QString error_;
    QString path_;
    QString sourceName_;
};

/// `text` naming the file at `path` as `name` (the file the user knows in place of one the
/// program made).
QString namingFileAs(const QString& text, const QString& path, const QString& name);

} // namespace rova::documents
