// fuzz-seed-corpus: writes the seed corpus of every fuzz target at build time, from the sample
// estimates through every generation's writer and encoder, the undo snapshot, a few DOS files
// built by hand (no writer makes them) and the default report layouts.
//
//     fuzz-seed-corpus <corpus folder> <layout.rp5>...
//
// Each target gets a folder named after it. Targets whose first input byte chooses a mode get
// each seed once per mode.
#include "formats/demoestimate.h"
#include "formats/dosrecordlayout.h"
#include "formats/estimatefileformats.h"
#include "formats/detailcsv.h"
#include "formats/itemexportsettings.h"
#include "formats/itemimportsettings.h"
#include "formats/itemtextformat.h"
#include "formats/pricebooksettings.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "formats/undosnapshot.h"
#include "fuzzworkfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using namespace rova::formats;

const QString kKey = QStringLiteral("FrmMis");

class Corpus {
public:
    explicit Corpus(const QString& folder)
        : root_(folder)
    {
    }

    void add(const QString& target, const QString& name, const QByteArray& bytes) const
    {
        root_.mkpath(target);
        QFile file(root_.filePath(target + QLatin1Char('/') + name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw std::runtime_error(file.fileName().toStdString() + ": cannot be written");
    }

    /// The seed once per mode, the mode's byte before the file.
    void addModes(const QString& target, const QString& name, const QByteArray& bytes,
        int modes = 2) const
    {
        for (int mode = 0; mode < modes; ++mode)
            add(target, QStringLiteral("m%1-").arg(mode) + name, char(mode) + bytes);
    }

private:
    QDir root_;
};

/// The settings files of the items text and price-book dialogs as their writers make them, each
/// with the mode that chooses its reader.
void addSettingsFiles(const Corpus& corpus)
{
    const QString target = QStringLiteral("fuzz_settings_files");
    ItemExportSettings exportSettings{QStringLiteral("1001"), QStringLiteral("90999"), 0,
        QStringLiteral("471"), 0,
        {{QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("5"), QStringLiteral("fCD")},
            {QStringLiteral("品名"), QStringLiteral("80"), QStringLiteral("fMei")}}};
    corpus.add(target, QStringLiteral("m0-hinstrV6.dat"),
        char(0) + WriteItemExportSettings(exportSettings));
    const ItemImportSettings importSettings{
        {QStringLiteral("2"), {}, QStringLiteral("1"), {}, {}, QStringLiteral("0"),
            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("・")},
        {QStringLiteral("1"), {}, QStringLiteral("2")}, {QStringLiteral("5"), {}, QStringLiteral("80")}};
    corpus.add(target, QStringLiteral("m1-hinload.dat"), char(1) + WriteItemImportSettings(importSettings, true));
    PriceBookSettings kb{1, 0, 1, QStringLiteral("・"),
        {{QStringLiteral("1"), QStringLiteral("01-00-00 ～ 01-99-99"), QStringLiteral("→"),
            QStringLiteral("5 ～ 6"), QStringLiteral("010000"), QStringLiteral("019999"),
            QStringLiteral("5"), QStringLiteral("6")}}};
    corpus.add(target, QStringLiteral("m2-hinload_KB.dat"), char(2) + WritePriceBookSettings(kb));
    PriceBookSettings sk = kb;
    sk.rows[0] << QStringLiteral("5003");
    corpus.add(target, QStringLiteral("m3-hinload_SK.dat"), char(3) + WritePriceBookSettings(sk));
    const DetailImportSettings detail{{QStringLiteral("1"), {}, QStringLiteral("3")},
        {QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("0"), QStringLiteral("1001"),
            QStringLiteral("100")}};
    corpus.add(target, QStringLiteral("m4-meiload.dat"), char(4) + WriteDetailImportSettings(detail));
}

/// Lines of the imported files: price books of both kinds, an items text file written by the
/// export's writer and a detail CSV, each with the mode of its reader.
void addImportLines(const Corpus& corpus)
{
    const QString target = QStringLiteral("fuzz_import_lines");
    const QByteArray csvShort = "h,1,2\r\n010001,,,,3,,,200\r\n";
    const QByteArray csvLong = "h,1,2,3,4,5,6,7,8,9,10,11\r\n0100000001,a,b,,,,3,,,12345,,\r\n";
    const QByteArray fixedShort = QByteArray("0101010001   03      00000012345\r\n");
    const QByteArray fixedLong = "0101010001" + QByteArray(60, 'N') + "   03      00000012345\r\n";
    corpus.add(target, QStringLiteral("m0-kb-short.csv"), char(0) + csvShort);
    corpus.add(target, QStringLiteral("m1-kb-long.csv"), char(1) + csvLong);
    corpus.add(target, QStringLiteral("m2-kb-short.dat"), char(2) + fixedShort);
    corpus.add(target, QStringLiteral("m3-kb-long.dat"), char(3) + fixedLong);
    corpus.add(target, QStringLiteral("m4-sk.csv"),
        char(4) + QByteArray(",,P1,name,spec,m,12.5,,,region,,,,,,,,0012,AB000\r\n"));
    ItemTextFormat format{ItemTextKind::Fixed,
        {{QStringLiteral("fCD"), QStringLiteral("code"), 5, true},
            {QStringLiteral("fMei"), QStringLiteral("name"), 20, false}},
        27, true};
    const ItemTextWriter writer(format);
    corpus.add(target, QStringLiteral("m5-items.dat"),
        char(5) + writer.line({QStringLiteral("1001"), QStringLiteral("配管")}, {})
            + writer.line({QStringLiteral("1002"), QStringLiteral("x")}, {}));
    corpus.add(target, QStringLiteral("m6-lines.csv"),
        char(6) + QByteArray("1001,\"a,b\"c,3,m,100\r\n,,\"\",x,\r\n"));
}

/// The family of targets reading files with `extension`: v6, v5, v4, legacy or dos.
QString familyOf(const QString& extension)
{
    if (extension == QLatin1String(".qi6"))
        return QStringLiteral("v6");
    if (extension == QLatin1String(".qi5"))
        return QStringLiteral("v5");
    if (extension == QLatin1String(".qi4"))
        return QStringLiteral("v4");
    if (extension == QLatin1String(".qv4"))
        return QStringLiteral("dos");
    return QStringLiteral("legacy");
}

/// An estimate file seeds its family's reader and decoder; one with embedded report files
/// (generations 4 to 6) seeds the extraction too.
void addEstimateFile(const Corpus& corpus, const QString& name, const QByteArray& bytes)
{
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')));
    const QString family = familyOf(extension);
    corpus.addModes(QStringLiteral("fuzz_estimate_reader_") + family, name, bytes);
    corpus.add(QStringLiteral("fuzz_estimate_decoder_") + family, name, bytes);
    const QStringList listed{QStringLiteral("v6"), QStringLiteral("v5"), QStringLiteral("v4"),
        QStringLiteral("legacy")};
    if (const qsizetype mode = listed.indexOf(family); mode >= 0)
        corpus.add(QStringLiteral("fuzz_estimate_list_header"), "m" + QString::number(mode) + "-" + name,
            char(mode) + bytes);
    if (family == QLatin1String("v6"))
        corpus.add(QStringLiteral("fuzz_embedded_report_extraction"), "m0-" + name, '\0' + bytes);
    else if (family == QLatin1String("v5") || family == QLatin1String("v4"))
        corpus.add(QStringLiteral("fuzz_embedded_report_extraction"), "m1-" + name, '\1' + bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(path.toStdString() + ": cannot be read");
    return file.readAll();
}

struct NamedContent {
    const char* name;
    EstimateContent content;
};

std::vector<NamedContent> sampleContents()
{
    std::vector<NamedContent> contents;
    contents.push_back({"demo", demoEstimate()});
    contents.push_back({"small", sampleEstimate({3, 1, 0, 0, 0, 0, 0})});
    contents.push_back({"sample", sampleEstimate()});
    contents.push_back({"pictures", sampleEstimate({30, 6, 4, 6, 1500, 20, 2})});
    return contents;
}

/// Every written format through its writer over the work tables, and the undo snapshot.
void addWrittenFiles(const Corpus& corpus, FuzzWorkFolder& work, const NamedContent& sample)
{
    work.empty();
    work.tables->store(sample.content, kKey, QStringLiteral("seed.qi6"), true);
    const QString name = QLatin1String(sample.name);
    for (const char* extension :
        {".qi6", ".qi5", ".qi4", ".qi3", ".qia", ".rov", ".qt2", ".qt1", ".ql1"}) {
        const QString path = work.dir.filePath(name + QLatin1String(extension));
        const std::unique_ptr<EstimateWriter> writer = writerFor(*work.tables, path, {});
        if (!writer->write(path, kKey))
            throw std::runtime_error(writer->errorString().toStdString());
        addEstimateFile(corpus, QStringLiteral("written-") + name + QLatin1String(extension),
            readFile(path));
        QFile::remove(path);
    }
    SaveUndoSnapshot(*work.tables, kKey, 1);
    const QByteArray snapshot = readFile(undoSnapshotPath(work.dir.path(), 1));
    corpus.add(QStringLiteral("fuzz_undo_snapshot_restore"), name + ".dat", snapshot);
    corpus.add(QStringLiteral("fuzz_estimate_decoder_v6"), "undo-" + name + ".dat", snapshot);
}

/// The encoders of the read generations with every part of the content, report files included.
void addEncodedFiles(const Corpus& corpus, const NamedContent& sample)
{
    const struct {
        const GenerationLayout& layout;
        const char* extension;
    } generations[] = {
        {v6::generation6(), ".qi6"},
        {old::generation5(), ".qi5"},
        {old::generation4(), ".qi4"},
        {old::generation3(), ".qi3"},
    };
    for (const auto& generation : generations)
        addEstimateFile(corpus,
            QStringLiteral("encoded-") + QLatin1String(sample.name)
                + QLatin1String(generation.extension),
            GenerationEncoder(generation.layout).encode(sample.content));
}

/// A DOS record: `mark` at byte 0 (a line kind, or a work-item mark), a 16-bit number at 1.
QByteArray dosRecord(int mark, int number)
{
    QByteArray record(dos::kRecordSize, '\0');
    record[0] = char(mark);
    record[1] = char(number & 0xFF);
    record[2] = char((number >> 8) & 0xFF);
    return record;
}

/// DOS files: header records, then work items each followed by lines of several kinds.
void addDosFiles(const Corpus& corpus)
{
    for (int workItems : {1, 3}) {
        QByteArray file(dos::kHeaderRecords * dos::kRecordSize, '\0');
        for (int item = 0; item < workItems; ++item) {
            file += dosRecord(dos::kFirstWorkItemMark + item % 3, item);
            for (int kind = 0; kind < 8; ++kind)
                file += dosRecord(kind, 1001 + kind);
        }
        addEstimateFile(corpus, QStringLiteral("hand-%1.qv4").arg(workItems), file);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz-seed-corpus <corpus folder> <layout.rp5>...\n");
        return 2;
    }
    try {
        const Corpus corpus(QString::fromLocal8Bit(argv[1]));
        FuzzWorkFolder work;
        for (const NamedContent& sample : sampleContents()) {
            addWrittenFiles(corpus, work, sample);
            addEncodedFiles(corpus, sample);
        }
        addDosFiles(corpus);
        addSettingsFiles(corpus);
        addImportLines(corpus);
        for (int i = 2; i < argc; ++i) {
            const QString layout = QString::fromLocal8Bit(argv[i]);
            const QString name = QFileInfo(layout).fileName();
            const QByteArray bytes = readFile(layout);
            corpus.add(QStringLiteral("fuzz_report_layout_reader"), name, bytes);
            corpus.addModes(QStringLiteral("fuzz_report_layout_printing"), name, bytes);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fuzz-seed-corpus: %s\n", error.what());
        return 1;
    }
    return 0;
}
