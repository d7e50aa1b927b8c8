/*
 * Owns the open estimate documents and hands out what they share: each document's key in the work
 * tables, the untitled captions, backup-copy names, and the test for whether a file is already
 * open. add creates a document with the next free key, and close removes it after running the
 * closing hook; open and create close the document again when making it fails. Key allocation and
 * the open-file test consult the work tables' header rows as well as the documents in memory.
 */
#include "documents/opendocuments.h"
#include "model/schema/fieldnames.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/estimaterows.h"
#include "formats/autobackup.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace rova::documents {

namespace {

/// The key of the first estimate; the others add "_n".
const QString kKeyBase = QStringLiteral("FrmMis");

// canonicalFilePath is empty for a path that does not exist; the cleaned absolute path is used
// instead, so that "a/../b.qi6" and "b.qi6" in the same folder still compare equal.
QString canonicalPath(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

OpenDocuments::OpenDocuments(
    DataModule* dataModule, const model::SettingsMirrors& mirrors, QString iniFile)
    : dataModule_(dataModule)
    , mirrors_(mirrors)
    , iniFile_(std::move(iniFile))
{
}

// Closes from the back; the loop ends because every close erases the document it is given, and the
// hook runs for each one.
OpenDocuments::~OpenDocuments()
{
    while (!documents_.empty())
        close(*documents_.back());
}

void OpenDocuments::whenClosing(std::function<void(EstimateDocument&)> hook)
{
    // Only one hook is kept; a later call replaces the earlier one.
    closing_ = std::move(hook);
}

DataModule& OpenDocuments::dataModule() const
{
    // A null data module passed to the constructor surfaces here, on the first use that needs it,
    // as std::logic_error.
    if (!dataModule_)
        throw std::logic_error("estimate documents need the data module");
    return *dataModule_;
}

EstimateDocument* OpenDocuments::open(
    const QString& fileName, OpenMode mode, const QString& realPath)
{
    // The document is added before it opens, so its key is already taken while its rows are
    // written.
    EstimateDocument& document = add();
    bool opened = false;
    // A throwing open closes the document and rethrows; a false return closes it quietly and
    // yields nullptr.
    closeOnFailure(document, [&] { opened = document.open(fileName, mode, realPath); });
    if (!opened) {
        document.madeInVain();
        close(document);
        return nullptr;
    }
    return &document;
}

EstimateDocument& OpenDocuments::create()
{
    EstimateDocument& document = add();
    closeOnFailure(document, [&] { document.create(nextUntitledCaption()); });
    // The counter rises only after create succeeds, because closeOnFailure rethrows past this
    // line; a failed create therefore uses up no caption number.
    ++untitledCount_;
    return document;
}

// A document that could not be made is no open estimate: it goes with the rows it wrote, and
// the error goes on to the command, which shows it.
void OpenDocuments::closeOnFailure(EstimateDocument& document, const std::function<void()>& make)
{
    try {
        make();
    } catch (...) {
        document.madeInVain();
        close(document);
        throw;
    }
}

QString OpenDocuments::nextUntitledCaption() const
{
    // For example, an untitledCount_ of 0 gives "無題1"; the count itself is left unchanged.
    return QStringLiteral("無題%1").arg(untitledCount_ + 1);
}

QString OpenDocuments::takeUntitledCaption()
{
    // Unlike nextUntitledCaption, this uses up the number, so the next caller gets the following
    // one.
    const QString caption = nextUntitledCaption();
    ++untitledCount_;
    return caption;
}

void OpenDocuments::close(EstimateDocument& document)
{
    const auto found = std::find_if(documents_.begin(), documents_.end(),
        [&](const std::unique_ptr<EstimateDocument>& open) { return open.get() == &document; });
    // A document not in the list is ignored, so a second close of the same document does nothing.
    if (found == documents_.end())
        return;
    // The hook runs while the document is still owned and alive; erase then destroys it through
    // its unique_ptr.
    if (closing_)
        closing_(document);
    documents_.erase(found);
}

QList<EstimateDocument*> OpenDocuments::documents() const
{
    // The pointers are not owning and stay valid only until that document is closed.
    QList<EstimateDocument*> list;
    for (const std::unique_ptr<EstimateDocument>& document : documents_)
        list.append(document.get());
    return list;
}

EstimateDocument& OpenDocuments::add()
{
    // Each document gets a reference back to this object and a key no open document or work-table
    // row uses.
    documents_.push_back(std::make_unique<EstimateDocument>(*this, nextKey()));
    return *documents_.back();
}

bool OpenDocuments::isDocumentKey(const QString& key)
{
    if (key == kKeyBase)
        return true;
    const QString separator = QStringLiteral("_");
    bool numbered = false;
    // A key is accepted only when the rest after "FrmMis_" parses as an unsigned number:
    // "FrmMis_3" passes, while "FrmMis_", "FrmMis_x" and "FrmMisX" fail.
    if (key.startsWith(kKeyBase + separator))
        key.mid(kKeyBase.size() + separator.size()).toUInt(&numbered);
    return numbered;
}

// A key that rows in the work tables still carry (rows a failed close left) is not free: a
// document writes and removes only rows of its own.
QString OpenDocuments::nextKey() const
{
    db::Session& session = dataModule().workSession();
    const auto taken = [&](const QString& key) {
        return std::any_of(documents_.begin(), documents_.end(),
                   [&](const std::unique_ptr<EstimateDocument>& open) {
                       return open->key() == key;
                   })
            || EstimateRowsExist(session, key);
    };
    // For example, with FrmMis and FrmMis_1 taken, the result is FrmMis_2; numbering starts at 1
    // and goes on until a key is free.
    if (!taken(kKeyBase))
        return kKeyBase;
    for (int n = 1;; ++n) {
        const QString key = kKeyBase + QStringLiteral("_%1").arg(n);
        if (!taken(key))
            return key;
    }
}

// ---- backup copies ----

// Two estimates of one file name opened within one second would otherwise share a copy, the
// later overwriting the earlier's.
QString OpenDocuments::unusedBackupName(
    const QString& wanted, const EstimateDocument& document) const
{
    QString name = wanted;
    // Tries the wanted name first, then adds " (2)", " (3)", …; if "x" and "x (2)" are both taken,
    // the result is "x (3)".
    for (int n = 2; backupNameTaken(name, document); ++n)
        name = wanted + QStringLiteral(" (%1)").arg(n);
    return name;
}

bool OpenDocuments::backupNameTaken(const QString& name, const EstimateDocument& document) const
{
    const QString folder = dataModule_ ? dataModule_->BackupDir() : QString();
    const QString path = formats::autoBackupPath(folder, name);
    // Without a data module the folder is empty, and the disk is not consulted; only other
    // documents' names then count.
    if (!folder.isEmpty() && QFileInfo::exists(path))
        return true;
    // Other documents' autosave names are compared as full paths without regard to case; the
    // asking document is excluded, so it may keep its own name.
    return std::any_of(documents_.begin(), documents_.end(),
        [&](const std::unique_ptr<EstimateDocument>& open) {
            return open.get() != &document && !open->autosaveName().isEmpty()
                && formats::autoBackupPath(folder, open->autosaveName())
                       .compare(path, Qt::CaseInsensitive)
                == 0;
        });
}

// ---- the open-file test ----

bool OpenDocuments::isFileOpen(const QString& fileName, const QString& exceptKey) const
{
    // Without a data module there are no work tables, so no file counts as open.
    if (!dataModule_)
        return false;
    const QString wanted = canonicalPath(fileName);
    db::Table headers(dataModule_->workSession());
    OpenWorkTable(headers, model::schema::kHeaderTable);
    for (headers.first(); !headers.eof(); headers.next()) {
        const QString path = headers.field(fld::fPass).asString();
        // Rows of never-saved estimates and the row of `exceptKey`, such as that of the document
        // asking, are skipped.
        if (path.isEmpty() || headers.field(fld::fMisNo).asString() == exceptKey)
            continue;
        if (canonicalPath(path) == wanted)
            return true;
    }
    return false;
}

QString OpenDocuments::alreadyOpenMessage(const QString& fileName)
{
    // Only the file's name appears in the message, not its folder.
    return QStringLiteral("ﾌｧｲﾙ ") + QFileInfo(fileName).fileName()
        + QStringLiteral(" は既に開かれています");
}

void OpenDocuments::warnAlreadyOpen(const QString& fileName)
{
    ui::Messages::show(ui::MsgKind::Warning, alreadyOpenMessage(fileName), ui::MsgButtons::Yes,
        ui::BeepTone::Information);
}

} // namespace rova::documents
