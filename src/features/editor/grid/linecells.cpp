/*
 * Owns the input, code and display handlers of the detail line and wires them to the line table's
 * fields as event callbacks. attach looks each field up by name and skips any field the table
 * lacks. input_ keeps references to masters_ and context_, so both are declared, and therefore
 * built, before it.
 */
#include "features/editor/grid/linecells.h"
#include "model/schema/fieldnames.h"

#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

LineCells::LineCells(db::Table& lines, db::Table& header, db::Table& workItems,
    LinePostingState& state, LineCellMasters masters, const model::SettingsMirrors& mirrors,
    LineCellHooks hooks)
    : masters_(masters)
    , context_(lines, header, workItems, state, std::move(hooks))
    , input_(context_, masters_, mirrors)
    , code_(context_, masters_)
    , display_(state)
{
}

// Every field's three callbacks are cleared, not only those attach set. This includes the getters
// that LineCellDisplay installed, because those lambdas would outlive this object.
LineCells::~LineCells()
{
    db::Table& lines = context_.lines();
    for (int i = 0; i < lines.fieldCount(); ++i) {
        lines.field(i).events().onGetText = nullptr;
        lines.field(i).events().onSetText = nullptr;
        lines.field(i).events().onTextLimit = nullptr;
    }
}

void LineCells::onSetText(const char* field, Handler handler)
{
    // The handler runs the given member on input_ through the captured this.
    if (db::Field* f = context_.lines().findField(QString::fromLatin1(field)))
        f->events().onSetText
            = [this, handler](db::Field& f, const QString& text) { (input_.*handler)(f, text); };
}

void LineCells::onTextLimit(const char* field, std::function<int(const db::Field&)> limit)
{
    if (db::Field* f = context_.lines().findField(QString::fromLatin1(field)))
        f->events().onTextLimit = std::move(limit);
}

void LineCells::attach()
{
    // fHinCD gets LineCodeInput's handler directly because it is no LineCellInput member. Its text
    // limit of 0 is set below.
    display_.attach(context_.lines());
    if (db::Field* code = context_.lines().findField(fld::fHinCD))
        code->events().onSetText
            = [this](db::Field& f, const QString& text) { code_.setText(f, text); };
    for (const char* name : {fld::fMSu, fld::fGSu})
        onSetText(name, &LineCellInput::quantity);
    for (const char* name : {fld::fMTan, fld::fMGen, fld::fKin, fld::fTeiTan}) {
        onSetText(name, &LineCellInput::price);
        // The limit is asked for each time, so it follows the line kind as it changes.
        onTextLimit(name, [this](const db::Field& f) { return input_.priceTextLimit(f); });
    }
    // A code, a number or an expression is typed at any length; what it becomes is checked.
    for (const char* name : {fld::fHinCD, fld::fMSu, fld::fGSu})
        onTextLimit(name, [](const db::Field&) { return 0; });
    onSetText(fld::fSouTan, &LineCellInput::taxIncludedPrice);
    // On a price-text line the tax-included price cell takes the price's text.
    onTextLimit(fld::fSouTan, [this](const db::Field&) {
        return input_.priceTextLimit(context_.lines().field(fld::fMTan));
    });
    onSetText(fld::fTani, &LineCellInput::unit);
    onSetText(fld::fMei, &LineCellInput::name);
    onSetText(fld::fHinsyu, &LineCellInput::itemKind);
    onSetText(fld::fHatCD, &LineCellInput::supplier);
    onSetText(fld::fKake, &LineCellInput::labourFactor);
    onSetText(fld::fKake1, &LineCellInput::labourFactorSlot);
    onSetText(fld::fDate, &LineCellInput::date);
    for (const char* name : {fld::fHinban, fld::fKaMei0, fld::fKaMei1, fld::fKaMei2, fld::fKaMei3,
             fld::fKaMei4, fld::fKaMei5})
        onSetText(name, &LineCellInput::plainText);
    for (const char* name : {fld::fMasTan, fld::fMasGen, fld::fMKake1, fld::fMKake2, fld::fMKake3,
             fld::fMKake4, fld::fMKake5, fld::fRitsu1, fld::fRitsu2, fld::fHokyu})
        onSetText(name, &LineCellInput::masterValue);
}

} // namespace rova::editor
