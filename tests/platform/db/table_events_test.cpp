/*
 * Checks the order and effects of table, field and data source events. The DbEvents fixture
 * connects a DataSource to one Table and registers a handler for every event. Each handler appends
 * its event's name to log, and take() returns and clears that log so each test can compare exact
 * sequences. The tests cover refusals by Abort from validation and beforePost, validation that
 * posts or appends re-entrantly, a move posting or cancelling, DetachHandlers restoring handlers,
 * nested ControlsDisabled holding notifications, and the data source's Qt signals.
 */
#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/abort.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/datasource.h"
#include "platform/db/detachhandlers.h"

#include <QRegularExpression>

#include <functional>

namespace rova::db::test {
namespace {

class DbEvents : public DbTest {
protected:
    DbEvents()
    {
        t = openTable();
        source.setDataSet(t.get());
        // Data-source entries are prefixed "state:" or "data" (with ":field" when one field
        // changed), to tell them from table events.
        source.events().onStateChange
            = [this](DataSource& s) { log << "state:" + stateName(s.state()); };
        source.events().onDataChange = [this](DataSource&, Field* f) {
            log << (f ? "data:" + f->fieldName() : QStringLiteral("data"));
        };
        // Builds a handler that logs a fixed name. The names are string literals, so the captured
        // pointer outlives every call.
        auto record = [this](const char* name) { return [this, name](Table&) { log << name; }; };
        t->events().beforeInsert = record("beforeInsert");
        t->events().onNewRecord = record("onNewRecord");
        t->events().afterInsert = record("afterInsert");
        t->events().beforeEdit = record("beforeEdit");
        t->events().beforePost = record("beforePost");
        t->events().afterPost = record("afterPost");
        t->events().beforeDelete = record("beforeDelete");
        t->events().afterDelete = record("afterDelete");
        t->events().afterCancel = record("afterCancel");
        t->events().afterScroll = [this](DataSet&) { log << "afterScroll"; };
    }

    static QString stateName(DataSet::State s)
    {
        // Indexed by the enum's integer value, so this list must follow State's declaration order.
        const char* names[] = {"inactive", "browse", "edit", "insert"};
        return QString::fromLatin1(names[int(s)]);
    }

    // std::exchange returns the collected entries and leaves log empty for the next step.
    QStringList take() { return std::exchange(log, {}); }

    std::unique_ptr<Table> t;
    DataSource source;
    QStringList log;
};

TEST_F(DbEvents, DataSetEventsComeInThePlatformsOrder)
{
    // Appending also scrolls, so both afterScroll and a second data notice follow afterInsert.
    t->append();
    EXPECT_EQ(take(),
        (QStringList{"beforeInsert", "state:insert", "onNewRecord", "data", "afterInsert",
            "afterScroll", "data"}));
    t->field(fld::fMisNo).setAsString("A");
    EXPECT_EQ(take(), (QStringList{"data:fMisNo"}));
    t->post();
    EXPECT_EQ(take(), (QStringList{"beforePost", "state:browse", "data", "afterPost"}));
    t->edit();
    t->cancel();
    EXPECT_EQ(take(),
        (QStringList{"beforeEdit", "state:edit", "data", "state:browse", "data", "afterCancel"}));
    t->deleteRecord();
    // Deleting in browse mode changes no state, so no state entry appears, only two data notices.
    EXPECT_EQ(take(), (QStringList{"beforeDelete", "afterDelete", "afterScroll", "data", "data"}));
}

TEST_F(DbEvents, FieldEventsSetTextValidateChangeAndGetText)
{
    Field& mei = t->field(fld::fMei);
    // onSetText stores the text upper-cased, so validate and change below see "ABC", not what was
    // typed.
    mei.events().onSetText = [&](Field& f, const QString& text) {
        log << "setText:" + text;
        f.setAsString(text.toUpper());
    };
    mei.events().onValidate = [&](Field& f) { log << "validate:" + f.asString(); };
    mei.events().onChange = [&](Field& f) { log << "change:" + f.asString(); };
    mei.events().onGetText = [](const Field& f, bool display) {
        return display ? "[" + f.asString() + "]" : f.asString();
    };
    t->append();
    take();
    mei.setText("abc");
    EXPECT_EQ(take(), (QStringList{"setText:abc", "validate:ABC", "change:ABC", "data:fMei"}));
    EXPECT_EQ(mei.displayText(), "[ABC]");
    // text() asks onGetText with display false and gets the bare value.
    EXPECT_EQ(mei.text(), "ABC");
}

TEST_F(DbEvents, ValidationSeesTheProposedValueAndMayRefuseIt)
{
    t->append();
    Field& code = t->field(fld::fHinCD);
    code.setAsString("1001");
    // Validation sees the proposed value already in the field. Throwing Abort puts back "1001",
    // but the write to another field is kept and the row stays in Insert.
    code.events().onValidate = [&](Field& f) {
        EXPECT_EQ(f.asString(), "9999");
        EXPECT_EQ(DataSet::RowView(*t, -1).valid(), true);
        t->field(fld::fMei).setAsString("filled"); // kept
        throw Abort();
    };
    EXPECT_THROW(code.setAsString("9999"), Abort);
    EXPECT_EQ(code.asString(), "1001");
    EXPECT_EQ(t->field(fld::fMei).asString(), "filled");
    EXPECT_EQ(t->state(), DataSet::State::Insert);
}

// A code's validation that expands a set: it fills the current line with the first member,
// posts it, appends and fills one line per further member, then refuses its own assignment.
TEST_F(DbEvents, AReentrantValidationThatPostsAndAppendsDropsTheOuterAssignment)
{
    t->events().afterScroll = nullptr;
    source.setDataSet(nullptr);
    Field& code = t->field(fld::fHinCD);
    const QStringList members{"2001", "2002", "2003"};
    code.events().onValidate = [&](Field& f) {
        const QString proposed = f.asString();
        if (proposed != "5000") {
            t->field(fld::fMei).setAsString("item " + proposed); // member lines are filled
            return;
        }
        int line = t->field(fld::fGyoNo).asInteger();
        for (int i = 0; i < members.size(); ++i) {
            if (i > 0) {
                t->append();
                t->field(fld::fMisNo).setAsString("A");
                t->field(fld::fKouNo).setAsInteger(0);
                t->field(fld::fGyoNo).setAsInteger(++line);
            }
            f.setAsString(members[i]); // nests this validation
            EXPECT_EQ(f.asString(), members[i]);
            t->post();
        }
        throw Abort();
    };
    t->append();
    t->field(fld::fMisNo).setAsString("A");
    t->field(fld::fKouNo).setAsInteger(0);
    t->field(fld::fGyoNo).setAsInteger(1);
    EXPECT_THROW(code.setAsString("5000"), Abort);
    EXPECT_EQ(t->state(), DataSet::State::Browse);

    QStringList codes;
    QStringList names;
    for (t->first(); !t->eof(); t->next()) {
        codes << t->field(fld::fHinCD).asString();
        names << t->field(fld::fMei).asString();
    }
    EXPECT_EQ(codes, members);
    EXPECT_EQ(names, (QStringList{"item 2001", "item 2002", "item 2003"}));
}

TEST_F(DbEvents, AnAssignmentWhoseRowWasPostedMeanwhileIsNotWrittenIntoTheNextRow)
{
    // The handler posts the row and opens a new one before "late" is stored. The tests below show
    // "late" reached neither the posted row nor the new row.
    t->field(fld::fMei).events().onValidate = [&](Field&) {
        t->post();
        t->append();
    };
    t->append();
    t->field(fld::fMisNo).setAsString("A");
    t->field(fld::fMei).setAsString("late");
    EXPECT_EQ(t->state(), DataSet::State::Insert);
    EXPECT_TRUE(t->field(fld::fMei).isNull());
    t->cancel();
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_TRUE(t->field(fld::fMei).isNull());
}

TEST_F(DbEvents, ARefusalInBeforePostKeepsTheRowInEdit)
{
    addLine(*t, "A", 0, 1);
    // A refusal in beforePost leaves the row in Edit with its changes. next() fails too, since it
    // posts first.
    t->events().beforePost = [](Table&) { throw Abort(); };
    t->first();
    t->edit();
    t->field(fld::fMei).setAsString("kept");
    EXPECT_THROW(t->post(), Abort);
    EXPECT_EQ(t->state(), DataSet::State::Edit);
    EXPECT_EQ(t->field(fld::fMei).asString(), "kept");
    EXPECT_THROW(t->next(), Abort); // a move posts, and is refused with it
    t->events().beforePost = nullptr;
    t->post();
    auto other = openTable();
    // A newly opened cursor reads from storage, so "kept" proves the later post landed.
    EXPECT_EQ(other->field(fld::fMei).asString(), "kept");
}

// A move in edit posts a row something was written to, a control's pending text included,
// and cancels an untouched one (a new row holding only its defaults is dropped).
TEST_F(DbEvents, AMovePostsAModifiedRowAndCancelsAnUntouchedOne)
{
    addLine(*t, "A", 0, 1);
    addLine(*t, "A", 0, 2);
    // Values set in onNewRecord count as defaults, not as changes.
    t->events().onNewRecord = [](Table& table) { table.field(fld::fMisNo).setAsString("A"); };
    const auto moveOff = [this](const std::function<void()>& write) {
        t->first();
        t->edit();
        write();
        take();
        t->next();
        // Only the post and cancel events are kept from what the move logged.
        return take().filter(QRegularExpression("Post|Cancel"));
    };
    EXPECT_EQ(moveOff([] {}), QStringList{"afterCancel"});
    EXPECT_EQ(moveOff([this] { t->field(fld::fMei).setAsString("typed"); }),
        (QStringList{"beforePost", "afterPost"}));
    // An update handler writes pending control text as the move begins, which counts as a change
    // and forces a post.
    const int pending = source.addUpdateHandler([this] { t->field(fld::fMei).setAsString("box"); });
    EXPECT_EQ(moveOff([] {}), (QStringList{"beforePost", "afterPost"}));
    source.removeUpdateHandler(pending);
    t->first();
    EXPECT_EQ(t->field(fld::fMei).asString(), "box");

    // A new row holding only defaults is dropped on the move, so the count stays 2.
    t->append();
    t->first();
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(t->recordCount(), 2);
}

TEST_F(DbEvents, BeforePostMayCancelANewRowAndAbort)
{
    // Cancelling inside beforePost and then aborting leaves Browse with no row added.
    t->events().beforePost = [](Table& table) {
        if (table.field(fld::fHinCD).isNull()) {
            table.cancel();
            throw Abort();
        }
    };
    t->append();
    EXPECT_THROW(t->post(), Abort);
    EXPECT_EQ(t->state(), DataSet::State::Browse);
    EXPECT_EQ(t->recordCount(), 0);
}

TEST_F(DbEvents, DetachedHandlersAreReattachedAfterAnException)
{
    int validations = 0;
    t->field(fld::fMei).events().onValidate = [&](Field&) { ++validations; };
    try {
        // DetachHandlers empties the three handlers for its scope and restores them on
        // destruction, including unwinding by exception. So validation does not count "x" but does
        // count "y".
        DetachHandlers detached(t->events().afterPost, t->events().beforeInsert,
            t->field(fld::fMei).events().onValidate);
        EXPECT_FALSE(t->events().afterPost);
        t->append();
        t->field(fld::fMei).setAsString("x");
        throw Abort();
    } catch (const Abort&) {
    }
    EXPECT_TRUE(t->events().afterPost);
    EXPECT_TRUE(t->events().beforeInsert);
    EXPECT_EQ(validations, 0);
    t->field(fld::fMei).setAsString("y");
    EXPECT_EQ(validations, 1);
}

TEST_F(DbEvents, DisabledControlsHearOneChangeAtTheEnd)
{
    addLine(*t, "A", 0, 1);
    take();
    {
        // While controls are disabled, table events still log, but data-source notices wait. Only
        // when the outermost guard ends does a single state and data pair arrive.
        ControlsDisabled outer(*t);
        {
            ControlsDisabled inner(*t);
            t->edit();
            t->field(fld::fMei).setAsString("x");
        }
        EXPECT_TRUE(t->controlsDisabled());
        EXPECT_EQ(take(), (QStringList{"beforeEdit"}));
    }
    EXPECT_EQ(take(), (QStringList{"state:edit", "data"}));
    // A disabled source reports inactive. The post's state change is not reported until
    // re-enabling, which reports browse and data.
    source.setEnabled(false); // the platform tells the disabling as a change of state
    t->post();
    EXPECT_EQ(take(), (QStringList{"state:inactive", "beforePost", "afterPost"}));
    source.setEnabled(true);
    EXPECT_EQ(take(), (QStringList{"state:browse", "data"}));
}

TEST_F(DbEvents, TheDataSourceSignalsGridModels)
{
    int resets = 0;
    int states = 0;
    QObject::connect(&source, &DataSource::dataSetChanged, [&] { ++resets; });
    QObject::connect(&source, &DataSource::stateChanged, [&] { ++states; });
    addLine(*t, "A", 0, 1);
    // addLine appends and posts, which gives two state changes, as in the first test; resets come
    // at least twice.
    EXPECT_GE(resets, 2);
    EXPECT_EQ(states, 2);
    EXPECT_EQ(source.state(), DataSet::State::Browse);
    t->close();
    // Closing the table leaves the source Inactive.
    EXPECT_EQ(source.state(), DataSet::State::Inactive);
}

} // namespace
} // namespace rova::db::test
