#include "documents/estimatesaving.h"
#include "model/schema/fieldnames.h"

#include "documents/estimatedocument.h"
#include "documents/estimatefilereplacement.h"
#include "documents/estimatefilewrite.h"
#include "documents/isvalidfilename.h"
#include "documents/opendocuments.h"
#include "model/settingsmirrors.h"
#include "platform/abort.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/conversions.h"
#include "platform/db/detachhandlers.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <QFileInfo>

namespace rova::documents {

namespace {

const QString kQi6 = QStringLiteral(".qi6");

const QString kReadOnlyMessage = QStringLiteral(
    "このファイルは読み取り専用ファイルです。読み取り専用ファイルには保存できません。");

bool hasQi6Extension(const QString& fileName)
{
    return fileName.endsWith(kQi6, Qt::CaseInsensitive);
}

/// Beeps, shows the error and ends the command (and a close that called it).
[[noreturn]] void stop(const QString& message, ui::MsgKind kind = ui::MsgKind::Error)
{
    ui::Messages::show(kind, message, ui::MsgButtons::Ok);
    throw Abort();
}

/// The warning for a proposal the file system cannot take.
QString forbiddenCharactersMessage(const QString& proposal)
{
    QString list;
    for (const QChar c : QString::fromUtf16(kForbiddenFileNameChars))
        list += u' ' + c;
    return proposal + QStringLiteral(" にはﾌｧｲﾙ名として使用できない文字が含まれています")
        + QStringLiteral("\r\n") + QStringLiteral("ﾌｧｲﾙ名には次の文字は使用できません")
        + QStringLiteral("\r\n") + QStringLiteral("   ") + list;
}

QString withQi6Extension(const QString& fileName)
{
    if (hasQi6Extension(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return base + kQi6;
}

double now()
{
    return db::conversions::toDayCount(QDateTime::currentDateTime());
}

void refuseReadOnly(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.isFile() && !info.isWritable())
        stop(kReadOnlyMessage);
}

/// What both save commands hold while they run: the hourglass, the grid not following the
/// line table, and on every way out the undo snapshot given up.
class SaveScope {
public:
    explicit SaveScope(EstimateDocument& document)
        : document_(document)
        , controls_(document.lines())
    {
    }
    ~SaveScope() { document_.forgetUndoSnapshot(); }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

private:
    EstimateDocument& document_;
    ui::BusyCursor busy_;
    db::ControlsDisabled controls_;
};

} // namespace

EstimateSaving::EstimateSaving(EstimateDocument& document)
    : document_(document)
{
}

QString EstimateSaving::saveFilter()
{
    return QStringLiteral("ﾛｳﾞｧ 6 (*.qi6)");
}

bool EstimateSaving::needsSaveAs(const EstimateDocument& document)
{
    const QString path = document.filePath();
    return path.isEmpty() || !path.toLower().endsWith(kQi6)
        || document.caption().startsWith(QStringLiteral("~="));
}

QString EstimateSaving::proposal(const EstimateDocument& document)
{
    const QString path = document.filePath();
    QString proposal;
    if (!path.isEmpty() && !hasQi6Extension(path))
        proposal = QFileInfo(path).fileName();
    else if (document.mirrors().FileNameDefault == model::ProposedFileName::EstimateNumber)
        proposal = document.header().field(fld::fMisNo2).asString();
    else if (document.mirrors().FileNameDefault == model::ProposedFileName::ConstructionName)
        proposal = document.header().field(fld::fKMei).asString();
    if (!IsValidFileName(proposal)) {
        ui::Messages::warning(forbiddenCharactersMessage(proposal));
        proposal = QStringLiteral("無題");
    }
    return withQi6Extension(proposal);
}

// ---- 上書き保存 ----

void EstimateSaving::save()
{
    document_.commitPendingEdits();
    SaveScope scope(document_);
    stampHeaderDates(false);
    document_.postPendingEdits();
    const QString target = document_.filePath();
    refuseReadOnly(target);
    writeAndReplace(target, ReplacementMessages::forSave());
    document_.setModified(false);
}

void EstimateSaving::stampHeaderDates(bool saveAs)
{
    db::Table& header = document_.header();
    header.edit();
    const bool saved = !document_.filePath().isEmpty();
    db::Field& created = header.field(fld::fCrDate);
    db::Field& edited = header.field(fld::fEdDate);
    if (!saveAs)
        edited.setAsDateTime(now());
    else if (!saved)
        created.setAsDateTime(now());
    else {
        if (created.asDateTime() == 0)
            created.setAsDateTime(now());
        edited.setAsDateTime(now());
    }
    header.post();
}

// Writes the estimate to the work file beside the target and puts it in the target's place.
// The estimate stays changed unless the target holds the new content; a previous version no
// trash took is named where it stayed.
void EstimateSaving::writeAndReplace(const QString& target, const ReplacementMessages& messages)
{
    const EstimateFileReplacement replacement(target, messages);
    document_.storeGridColumns();
    if (QString error; !WriteEstimateV6(document_, replacement.workFile(), &error))
        stop(ReplacementMessages::withCause(messages.emptyWorkFile, error));
    const ReplacementResult result = replacement.replace();
    if (!result.replaced())
        stop(result.message);
    if (result.outcome == ReplacementResult::PreviousKept)
        ui::Messages::warning(result.message);
}

// ---- 名前を付けて保存 ----

void EstimateSaving::saveAs(const QString& chosen)
{
    const QString fileName = checkedName(chosen);
    document_.commitPendingEdits();
    SaveScope scope(document_);
    stampHeaderDates(true);
    document_.postPendingEdits();
    refuseReadOnly(fileName);
    writeAndReplace(fileName, ReplacementMessages::forSaveAs());
    adoptFileName(fileName);
    document_.setModified(false);
}

// The chosen name with ".qi6", made absolute; a name that cannot be an estimate's name, or
// names a file another estimate holds, ends the command.
QString EstimateSaving::checkedName(QString chosen) const
{
    if (!hasQi6Extension(chosen))
        chosen += kQi6;
    const QString name = QFileInfo(chosen).fileName();
    if (name.startsWith(QStringLiteral("無題")))
        stop(QStringLiteral("\r\n無題 はﾌｧｲﾙ名に使用できません"), ui::MsgKind::Warning);
    static const QStringList onlyExtension{QStringLiteral(".qia"), QStringLiteral(".qi3"),
        QStringLiteral(".qi4"), QStringLiteral(".qi5"), QStringLiteral(".qi6")};
    if (onlyExtension.contains(name))
        stop(QStringLiteral("\r\nﾌｧｲﾙ名を入力してください"), ui::MsgKind::Warning);
    if (document_.isFileOpenElsewhere(chosen)) {
        OpenDocuments::warnAlreadyOpen(chosen);
        throw Abort();
    }
    return QFileInfo(chosen).absoluteFilePath();
}

// The saved file becomes the estimate's file: path and caption.
void EstimateSaving::adoptFileName(const QString& fileName)
{
    if (fileName == document_.filePath())
        return;
    db::Table& header = document_.header();
    db::DetachHandlers detached(header.events().beforePost);
    header.edit();
    header.field(fld::fPass).setAsString(fileName);
    header.post();
    document_.setCaption(QFileInfo(fileName).fileName().chopped(4));
}

} // namespace rova::documents
