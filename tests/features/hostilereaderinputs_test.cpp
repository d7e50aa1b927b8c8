// Every reader of a file the user names or a folder holds refuses what is no file to read before
// opening it (a pipe waits for a writer for ever, a device never ends, a folder is no file), a
// file larger than any of its kind before reading it, and a name the system cannot follow, and
// says why in the program's words: within a bound, the input left as it was and nothing
// written. The readers are called directly where a plain call reaches them, and driven through
// estimate-tool where only the program's start reaches them, as a user does; the tool's runs go
// side by side, each taking a process of its own and most of it waiting on the disk.
#include "controls/picturebytes.h"
#include "features/export/text/settingsfilelines.h"
#include "formats/columnlayoutfilereader.h"
#include "formats/demoestimate.h"
#include "formats/embeddedreportfiles.h"
#include "formats/estimatecontent.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatelistheader.h"
#include "formats/flaggedreports.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "model/schema/fieldnames.h"
#include "platform/os/inifile.h"
#include "support/filebytes.h"
#include "support/installationfolder.h"
#include "support/tempdir.h"
#include "support/worktables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace fld = rova::fld;

/// Far more than any refusal takes in this process; a reader still busy then waits or reads
/// for ever.
constexpr auto kCallBound = 20s;
/// The same for a run of the tool, its start on a loaded machine included.
constexpr auto kRunBound = 120s;

enum class Hostile { Pipe, Device, Folder, LinkToPipe, LinkLoop, Huge, NameTooLong };

struct HostileInput {
    Hostile kind;
    const char* what;
    const char* cause; ///< what every reader of a named file says of it
};

const HostileInput kHostileInputs[] = {
    {Hostile::Pipe, "a pipe", "ﾌｧｲﾙではありません"},
    {Hostile::Device, "a device", "ﾌｧｲﾙではありません"},
    {Hostile::Folder, "a folder", "ﾌｧｲﾙではなくﾌｫﾙﾀﾞです"},
    {Hostile::LinkToPipe, "a link to a pipe", "ﾌｧｲﾙではありません"},
    {Hostile::LinkLoop, "a link to itself", "ﾘﾝｸがたどれません"},
    {Hostile::Huge, "a file of 5 GiB", "ﾌｧｲﾙが大きすぎます"},
    {Hostile::NameTooLong, "a name too long", "名前が長すぎます"},
};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

/// Makes the hostile input `kind` under the name `path`; the name to give the reader (a name
/// too long has a longer one).
QString makeHostile(Hostile kind, const QString& path)
{
    const QString pipe = path + u".pipe"_s;
    switch (kind) {
    case Hostile::Pipe:
        EXPECT_EQ(::mkfifo(encoded(path).constData(), 0600), 0);
        return path;
    case Hostile::Device:
        EXPECT_EQ(::symlink("/dev/zero", encoded(path).constData()), 0);
        return path;
    case Hostile::Folder:
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    case Hostile::LinkToPipe:
        EXPECT_EQ(::mkfifo(encoded(pipe).constData(), 0600), 0);
        EXPECT_EQ(::symlink(encoded(pipe).constData(), encoded(path).constData()), 0);
        return path;
    case Hostile::LinkLoop:
        EXPECT_EQ(::symlink(encoded(path).constData(), encoded(path).constData()), 0);
        return path;
    case Hostile::Huge: {
        QFile file(path); // sparse: it takes no room on the disk
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(5) << 30));
        return path;
    }
    case Hostile::NameTooLong: {
        const QFileInfo info(path);
        return info.absoluteDir().filePath(QString(300, u'x') + u'.' + info.suffix());
    }
    }
    return path;
}

/// What a reader may have changed of the hostile input: its type and size, not following a
/// link.
QString stateOf(const QString& path)
{
    struct stat info { };
    if (::lstat(encoded(path).constData(), &info) != 0)
        return u"none"_s;
    return QString::number(info.st_mode & S_IFMT) + u' ' + QString::number(info.st_size);
}

/// Gives a reader waiting on the pipe `path` (or the pipe a link names) the end of it, so a
/// test that found it waiting ends.
void releaseWaitingReader(const QString& path)
{
    const int end = ::open(encoded(path).constData(), O_WRONLY | O_NONBLOCK);
    if (end >= 0)
        ::close(end);
}

/// A reader run on a hostile input: its message, and whether it ended within the bound.
struct Outcome {
    QString message;
    bool ended = false;
};

/// Runs estimate-tool with `args`, killed past the bound; its error output is the message.
Outcome runTool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral(ROVA_ESTIMATE_TOOL), args);
    const bool ended = tool.waitForFinished(int(std::chrono::milliseconds(kRunBound).count()));
    if (!ended) {
        tool.kill();
        tool.waitForFinished();
    }
    return {QString::fromUtf8(tool.readAllStandardError()), ended && tool.exitCode() != 0};
}

/// Runs `read` on a thread of its own; a reader left waiting on a pipe past the bound is
/// given the pipe's end so the test goes on.
Outcome runInProcess(const std::function<QString()>& read, const QString& path)
{
    std::future<QString> reading = std::async(std::launch::async, read);
    bool ended = reading.wait_for(kCallBound) == std::future_status::ready;
    if (!ended)
        releaseWaitingReader(path);
    return {reading.get(), ended};
}

/// The message of the exception `read` throws; empty when it throws none.
QString thrownBy(const std::function<void()>& read)
{
    try {
        read();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

/// The fixtures every reader's call takes besides the hostile input.
class Fixture {
public:
    explicit Fixture(const rova::test::InstallationFolder& installation)
        : installation_(installation)
    {
        rova::test::writeFile(estimate(),
            rova::formats::GenerationEncoder(rova::formats::v6::generation6())
                .encode(rova::formats::demoEstimate()));
    }

    QString estimate() const { return dir_.file(u"estimate.qi6"_s); }
    QString folder() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.file(name); }
    /// The masters folder of a first start's installation.
    QString masters() const { return installation_.file(u"data/masters"_s); }
    /// The items master folder of a first start's installation.
    QString items() const { return installation_.file(u"data/items"_s); }
    /// What a reader must not write: the tool's outputs.
    QStringList outputs() const
    {
        return QDir(dir_.path()).entryList({u"out*"_s}, QDir::AllEntries | QDir::System);
    }

private:
    rova::test::TempDir dir_;
    const rova::test::InstallationFolder& installation_;
};

/// A reader: the name it gives the hostile input, how it is run on it (in a tool's process of
/// its own or in this one), and what it says of the hostile inputs whose cause differs from
/// every reader's (empty: the input does not apply).
struct Reader {
    const char* what;
    std::function<QString(const Fixture&)> input;
    std::function<Outcome(const Fixture&, const QString&)> run;
    bool ownProcess = false;
    std::function<std::optional<QString>(Hostile)> causeOf
        = [](Hostile) { return std::optional<QString>(); };
};

/// A reader of a file named on estimate-tool's command line, `args` with %1 the file and %2
/// the fixture's estimate, %3 the fixture's folder.
Reader toolReader(const char* what, const char* name, QStringList args)
{
    return {what, [name](const Fixture& f) { return f.file(QString::fromUtf8(name)); },
        [args](const Fixture& f, const QString& path) {
            QStringList filled;
            for (const QString& arg : args)
                filled << QString(arg)
                              .replace(u"%1"_s, path)
                              .replace(u"%2"_s, f.estimate())
                              .replace(u"%3"_s, f.folder());
            return runTool(filled);
        },
        true};
}

/// A table of a master folder the tool is given: the copy of the installation's folder holds
/// the hostile input under the table's name. A folder under the name leaves the table missing;
/// the table's name is its own, never too long, and a table file has no size bound.
Reader tableReader(const char* what, const char* table, bool itemsMaster, const char* missing)
{
    return {what,
        [table, itemsMaster](const Fixture& f) {
            const QString folder = f.file(u"master"_s);
            QDir().mkpath(folder);
            const QString from = itemsMaster ? f.items() : f.masters();
            for (const QString& name : QDir(from).entryList(QDir::Files))
                if (!name.startsWith(QString::fromLatin1(table), Qt::CaseInsensitive))
                    QFile::copy(QDir(from).filePath(name), QDir(folder).filePath(name));
            return QDir(folder).filePath(QString::fromLatin1(table));
        },
        [itemsMaster](const Fixture& f, const QString& path) {
            const QString folder = QFileInfo(path).path();
            return runTool(itemsMaster
                    ? QStringList{u"import"_s, u"--kind"_s, u"kb"_s, f.file(u"none.csv"_s),
                        u"--master"_s, folder, u"--out"_s, f.file(u"out"_s)}
                    : QStringList{
                        u"print"_s, folder, f.file(u"out.pdf"_s), u"--report"_s, u"units"_s});
        },
        true,
        [missing](Hostile kind) -> std::optional<QString> {
            if (kind == Hostile::Folder)
                return QString::fromUtf8(missing);
            if (kind == Hostile::Huge || kind == Hostile::NameTooLong)
                return QString();
            return std::nullopt;
        }};
}

/// A reader called in this process on the file `name`; `read` gives its message.
Reader inProcessReader(
    const char* what, const char* name, std::function<QString(const QString&)> read)
{
    return {what, [name](const Fixture& f) { return f.file(QString::fromUtf8(name)); },
        [read](const Fixture&, const QString& path) {
            return runInProcess([read, path] { return read(path); }, path);
        }};
}

/// The estimate reader the name's extension selects, reading into work tables of its own.
QString readEstimate(const QString& path)
{
    rova::formats::test::WorkFolder work;
    const std::unique_ptr<rova::formats::EstimateReader> reader
        = rova::formats::readerFor(work.tables(), path);
    return reader->read(path, u"FrmMis"_s) ? QString() : reader->errorString();
}

QString listHeader(const QString& path)
{
    return thrownBy([&] { rova::formats::EstimateListHeaderReader().read(path); });
}

QString embeddedReports(const QString& path)
{
    rova::formats::EmbeddedReportFiles reports;
    return reports.scan(path) ? QString() : reports.errorString();
}

QString iniWrite(const QString& path)
{
    rova::os::IniFile ini(path);
    EXPECT_EQ(ini.readString(u"Path"_s, u"AliasTbl"_s, u"none"_s), u"none"_s);
    return ini.writeString(u"Path"_s, u"AliasTbl"_s, u"/data/"_s) ? QString() : ini.errorString();
}

QString columnLayouts(const QString& path)
{
    rova::formats::ColumnLayoutFileReader reader;
    return reader.read(path) ? QString() : reader.errorString();
}

/// The report file the header's first report slot names, embedded when saving.
QString reportToEmbed(const QString& path)
{
    rova::formats::EstimateContent content;
    content.header = rova::formats::Row(rova::formats::headerDef());
    content.header.set(fld::numbered(fld::fPPatS, 1), qint64(1));
    content.header.set(fld::numbered(fld::fPPat, 1), QFileInfo(path).completeBaseName());
    const char* const extensions[] = {".rp5"};
    return thrownBy(
        [&] { rova::formats::collectFlaggedReports(content, QFileInfo(path).path(), extensions); });
}

std::vector<Reader> readers()
{
    const QString out = u"%3/out"_s;
    std::vector<Reader> list = {
        inProcessReader("an estimate", "in.qi6", readEstimate),
        inProcessReader("an estimate of generation 5", "in.qi5", readEstimate),
        inProcessReader("an estimate of generation 4", "in.qi4", readEstimate),
        inProcessReader("an estimate of generations 1 to 3", "in.qi3", readEstimate),
        inProcessReader("a DOS estimate", "in.qv4", readEstimate),
        toolReader("an estimate opened as the program opens it", "in.qi6",
            {u"recalc"_s, u"%1"_s, out + u".qi6"_s}),
        toolReader("a report layout", "in.rp5",
            {u"print"_s, u"%2"_s, out + u".pdf"_s, u"--layout"_s, u"%1"_s}),
        toolReader("the text export's options", "in.dat",
            {u"export"_s, u"%2"_s, out + u".txt"_s, u"--format"_s, u"tab"_s, u"--options"_s,
                u"%1"_s}),
        toolReader("the workbook export's options", "in.dat",
            {u"export"_s, u"%2"_s, out + u".xlsx"_s, u"--format"_s, u"xlsx"_s, u"--options"_s,
                u"%1"_s}),
        toolReader("an import's settings", "in.dat",
            {u"import"_s, u"--kind"_s, u"items"_s, u"%3/none.txt"_s, u"--settings"_s, u"%1"_s,
                u"--out"_s, out}),
        toolReader("an items text file", "in.txt",
            {u"import"_s, u"--kind"_s, u"items"_s, u"%1"_s, u"--out"_s, out}),
        toolReader("a price book of 建設物価", "in.csv",
            {u"import"_s, u"--kind"_s, u"kb"_s, u"%1"_s, u"--out"_s, out}),
        toolReader("a price book of 積算資料", "in.txt",
            {u"import"_s, u"--kind"_s, u"sk"_s, u"%1"_s, u"--out"_s, out}),
        toolReader("a detail-line CSV", "in.csv",
            {u"import"_s, u"--kind"_s, u"lines"_s, u"%1"_s, u"--estimate"_s, u"%2"_s,
                u"--work-item"_s, u"1"_s, u"--out"_s, out + u".qi6"_s}),
        tableReader("a table of the masters folder", "Q6TANI.DB", false, "が見つかりません"),
        tableReader("a table of the items master", "Q8HINMEI.DB", true, "品名ﾏｽﾀがありません"),
        inProcessReader("the report extraction", "in.qi6", embeddedReports),
        inProcessReader("a picture", "in.jpg",
            [](const QString& path) {
                return thrownBy([&] { rova::controls::ReadPicture(path, "JPG"); });
            }),
        inProcessReader("a line's JPEG file", "in.jpg",
            [](const QString& path) {
                return thrownBy([&] { rova::controls::JpegFileBytes(path); });
            }),
        inProcessReader("an export's settings file", "in.dat",
            [](const QString& path) {
                return thrownBy([&] { rova::exports::readSettingsFile(path); });
            }),
        inProcessReader("a column layouts file", "in.dat", columnLayouts),
    };
    Reader embedded = inProcessReader("a report file to embed", "in.rp5", reportToEmbed);
    embedded.causeOf = [](Hostile kind) {
        return kind == Hostile::NameTooLong ? std::optional<QString>(QString()) : std::nullopt;
    };
    list.push_back(embedded);
    // The INI file is written too: never given a device, which a write a fault let through
    // would replace (IniFile's own test gives a socket in its place).
    Reader ini = inProcessReader("the INI file", "in.ini", iniWrite);
    ini.causeOf = [](Hostile kind) {
        return kind == Hostile::Device ? std::optional<QString>(QString()) : std::nullopt;
    };
    list.push_back(ini);
    // The estimate list passes over a name that is no file or larger than any estimate, as a
    // file of another kind, and lists the rest (its window's test); a name it cannot follow is
    // refused.
    Reader listed = inProcessReader("the estimate list's header reader", "in.qi6", listHeader);
    listed.causeOf = [](Hostile kind) {
        return kind == Hostile::LinkLoop || kind == Hostile::NameTooLong
            ? std::nullopt
            : std::optional<QString>(QString());
    };
    list.push_back(listed);
    return list;
}

/// A reader given a hostile input in a fixture of its own: what it should say, the state the
/// input had before, and what the run gave.
struct Case {
    const Reader& reader;
    const HostileInput& input;
    QString expected;
    std::unique_ptr<Fixture> fixture;
    QString path;
    QString before;
    Outcome outcome;

    void run() { outcome = reader.run(*fixture, path); }
};

/// Every reader given every hostile input that applies to it, each made in a fixture of its own.
std::vector<Case> casesOf(
    const std::vector<Reader>& readers, const rova::test::InstallationFolder& installation)
{
    std::vector<Case> cases;
    for (const Reader& reader : readers) {
        for (const HostileInput& input : kHostileInputs) {
            const QString expected
                = reader.causeOf(input.kind).value_or(QString::fromUtf8(input.cause));
            if (expected.isEmpty())
                continue;
            auto fixture = std::make_unique<Fixture>(installation);
            const QString path = makeHostile(input.kind, reader.input(*fixture));
            cases.push_back({reader, input, expected, std::move(fixture), path, stateOf(path), {}});
        }
    }
    return cases;
}

/// Cases run on a few threads side by side, as many as the machine has cores and at least four
/// (a tool's run mostly waits on the disk); each thread takes the next case not taken yet.
class SideBySideRuns {
public:
    explicit SideBySideRuns(std::vector<Case*> runs)
        : runs_(std::move(runs))
    {
        for (int n = std::max(4, QThread::idealThreadCount()); n > 0; --n) {
            threads_.emplace_back(QThread::create([this] { runNext(); }));
            threads_.back()->start();
        }
    }
    ~SideBySideRuns() { wait(); }
    SideBySideRuns(const SideBySideRuns&) = delete;
    SideBySideRuns& operator=(const SideBySideRuns&) = delete;

    void wait()
    {
        for (const std::unique_ptr<QThread>& thread : threads_)
            thread->wait();
    }

private:
    void runNext()
    {
        for (std::size_t at = next_++; at < runs_.size(); at = next_++)
            runs_[at]->run();
    }

    std::vector<Case*> runs_;
    std::atomic<std::size_t> next_ = 0;
    std::vector<std::unique_ptr<QThread>> threads_;
};

/// Runs every case: the tool's runs side by side, the calls in this process one after
/// another meanwhile.
void runAll(std::vector<Case>& cases)
{
    std::vector<Case*> toolRuns;
    for (Case& c : cases) {
        if (c.reader.ownProcess)
            toolRuns.push_back(&c);
    }
    SideBySideRuns tools(toolRuns);
    for (Case& c : cases) {
        if (!c.reader.ownProcess)
            c.run();
    }
    tools.wait();
}

TEST(HostileReaderInputs, EveryReaderRefusesThemInItsWordsWithinABoundWritingNothing)
{
    const rova::test::InstallationFolder installation;
    const std::vector<Reader> all = readers();
    std::vector<Case> cases = casesOf(all, installation);
    runAll(cases);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader.what) + " given " + c.input.what);
        const Outcome& outcome = c.outcome;
        EXPECT_TRUE(outcome.ended) << "refused, within the bound";
        EXPECT_TRUE(outcome.message.contains(c.expected)) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QFileInfo(c.path).fileName())
            || outcome.message.contains(QFileInfo(c.path).path()))
            << "names the file or its folder: " << outcome.message.toStdString();
        EXPECT_EQ(stateOf(c.path), c.before) << "the input stays as it was";
        EXPECT_EQ(c.fixture->outputs(), QStringList()) << "nothing written";
    }
}

} // namespace
