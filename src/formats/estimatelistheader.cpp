/*
 * Builds the estimate list's entry for one file from only its first two records, decoding just the
 * fields in kListedFields. The reader's constructor makes a pair of record codecs for each of
 * generations 6, 5, 4 and 3, each told which fields to skip. generationOf picks the pair whose
 * layout readLayoutFor gives for the name. read takes up to two records' worth of bytes from the
 * file and passes them to decode, which checks the first record's kind and decodes both records
 * into one Row. headerOf then copies that Row into an EstimateListHeader. An unknown generation, a
 * short file or an unconvertible number gives no header instead of an error.
 */
#include "formats/estimatelistheader.h"

#include "formats/damagedfile.h"
#include "formats/estimatecontent.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatefilelimits.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "model/schema/fieldnames.h"
#include "platform/os/fileerror.h"
#include "platform/os/readablefile.h"
#include "platform/text/converterror.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rova::formats {

namespace {

int integerField(const Row& row, const char* field)
{
    // Every value goes through integerOf whatever its kind, and the result is narrowed to int.
    return int(integerOf(row.value(QString::fromLatin1(field))));
}

QString textField(const Row& row, const char* field)
{
    // Any value that is not held as text gives an empty string instead of an error.
    const FieldValue& value = row.value(QString::fromLatin1(field));
    if (const QString* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

double dayCountField(const Row& row, const char* field)
{
    // A value not held as a double gives 0, which the header uses for "not set".
    const FieldValue& value = row.value(QString::fromLatin1(field));
    if (const double* number = std::get_if<double>(&value))
        return *number;
    return 0;
}

/// The fields the list shows and filters on (headerOf); the rest of the two records is not
/// decoded.
constexpr const char* kListedFields[] = {fld::fMisNo2, fld::fKMei, fld::fTei1, fld::fTei2,
    fld::fTMei, fld::fYY1, fld::fMM1, fld::fDD1, fld::fYY2, fld::fWa2, fld::fMM2, fld::fDD2,
    fld::fTeiCD, fld::fTanCD, fld::fSyaCD, fld::fPHyo, fld::fJyuKu, fld::fCrDate, fld::fEdDate,
    fld::fPrDate};

bool isListed(const char* name)
{
    // Names are compared by content, not by pointer, so a name from a layout's field table matches
    // its entry here even when the two pointers differ.
    return std::any_of(std::begin(kListedFields), std::end(kListedFields),
        [name](const char* listed) { return std::strcmp(listed, name) == 0; });
}

/// The fields of `fields` the list does not use.
std::vector<const char*> unlistedFields(std::span<const RecordField> fields)
{
    // These names go to RecordCodec as the fields to leave undecoded, so only the 20 listed fields
    // cost decoding time.
    std::vector<const char*> unlisted;
    for (const RecordField& field : fields) {
        if (!isListed(field.name))
            unlisted.push_back(field.name);
    }
    return unlisted;
}

/// The first two records of the estimate file `path` of the generation `layout`; nothing when
/// the name is no estimate to list: no regular file (a link to a pipe or a device) or larger
/// than any estimate of the generation. Throws EstimateFileError when it cannot be read.
std::optional<QByteArray> leadingRecords(const QString& path, const GenerationLayout& layout)
{
    // Two whole records: a record size of 256, for example, reads at most 512 bytes. A shorter
    // file gives fewer bytes, and decode rejects those.
    const qint64 size = 2 * qint64(layout.recordSize);
    // Bounded by estimateFileLimit, so a file larger than any estimate of this generation is
    // refused when opened.
    os::ReadableFile readable(path, estimateFileLimit(layout));
    // Unbuffered: one read of the two records, without a buffer of its own for each file.
    if (!readable.open(QIODevice::Unbuffered)) {
        // A pipe, a device or an oversized file is simply not listed rather than reported.
        if (readable.noFileOfItsKind())
            return std::nullopt;
        throw EstimateFileError(
            path + QStringLiteral(": ") + unreadableFileMessage(readable.cause()));
    }
    QFile& file = readable.file();
    // errno is cleared so that after a failed read it reflects this read only; when the read fails
    // without setting it, EIO stands in so the message still has a cause.
    errno = 0;
    QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        throw EstimateFileError(path + QStringLiteral(": ")
            + unreadableFileMessage(os::readErrorCause(errno != 0 ? errno : EIO)));
    // A short read is returned as it is; decode checks the length.
    return bytes;
}

} // namespace

EstimateListHeaderReader::EstimateListHeaderReader()
{
    // All four codec pairs decode into the same headerDef row definition, so the two records of
    // one file fill a single Row.
    for (const GenerationLayout* layout : {&v6::generation6(), &old::generation5(),
             &old::generation4(), &old::generation3()})
        generations_.push_back(Generation{layout,
            RecordCodec(layout->header1, headerDef(), unlistedFields(layout->header1)),
            RecordCodec(layout->header2, headerDef(), unlistedFields(layout->header2))});
}

const EstimateListHeaderReader::Generation* EstimateListHeaderReader::generationOf(
    const QString& path) const
{
    // Layouts are matched by pointer; a layout not among the four gives nullptr, and the file is
    // skipped.
    const GenerationLayout* layout = readLayoutFor(path);
    for (const Generation& generation : generations_) {
        if (generation.layout == layout)
            return &generation;
    }
    return nullptr;
}

std::optional<EstimateListHeader> EstimateListHeaderReader::read(const QString& path) const
{
    const Generation* generation = generationOf(path);
    if (!generation)
        return std::nullopt;
    const std::optional<QByteArray> leading = leadingRecords(path, *generation->layout);
    return leading ? decode(path, *leading) : std::nullopt;
}

std::optional<EstimateListHeader> EstimateListHeaderReader::decode(
    const QString& fileName, QByteArrayView bytes) const
{
    const Generation* generation = generationOf(fileName);
    if (!generation)
        return std::nullopt;
    const int size = generation->layout->recordSize;
    // Byte 0 is the first record's kind; anything other than Header1 means the file is not listed.
    if (bytes.size() < 2 * size || bytes.at(0) != char(RecordKind::Header1))
        return std::nullopt;
    Row row(headerDef());
    try {
        generation->header1.decode(bytes.first(size), row);
        // Both records decode into the same row; bytes past the second record are ignored.
        generation->header2.decode(bytes.sliced(size, size), row);
        return headerOf(row, generation->layout->generation);
    } catch (const text::ConvertError&) {
        return std::nullopt;
    }
}

EstimateListHeader EstimateListHeaderReader::headerOf(const Row& row, int generation)
{
    EstimateListHeader header;
    header.generation = generation;
    header.estimateNo = textField(row, fld::fMisNo2);
    header.constructionName = textField(row, fld::fKMei);
    header.submitTo1 = textField(row, fld::fTei1);
    header.submitTo2 = textField(row, fld::fTei2);
    header.personName = textField(row, fld::fTMei);
    header.createdYear = integerField(row, fld::fYY1);
    header.createdMonth = integerField(row, fld::fMM1);
    header.createdDay = integerField(row, fld::fDD1);
    header.submitYear = integerField(row, fld::fYY2);
    header.eraOffset = integerField(row, fld::fWa2);
    header.submitMonth = integerField(row, fld::fMM2);
    header.submitDay = integerField(row, fld::fDD2);
    header.customerCode = integerField(row, fld::fTeiCD);
    header.personCode = integerField(row, fld::fTanCD);
    header.ownCompanyCode = integerField(row, fld::fSyaCD);
    header.kind = integerField(row, fld::fPHyo);
    header.orderState = integerField(row, fld::fJyuKu);
    // The day counts exist only from generation 5 on; older files keep 0 in them.
    if (generation >= 5) {
        header.created = dayCountField(row, fld::fCrDate);
        header.modified = dayCountField(row, fld::fEdDate);
        header.printed = dayCountField(row, fld::fPrDate);
    }
    return header;
}

} // namespace rova::formats
