/*
 * Wires the lines table's set-text handlers to the cell objects, which all share one context built
 * from the tables, state and hooks. attach hands the lines table to the display and gives fHinCD
 * its own handler in code_. Every other listed field goes through onSetText to a LineCellInput
 * member, with fields grouped by the member that handles them.
 */
#include "features/editor/linecells.h"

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

void LineCells::onSetText(const char* field, Handler handler)
{
    // A name the lines table does not hold is skipped, so that field gets no handler and nothing
    // is raised.
    if (db::Field* f = context_.lines.findField(QString::fromLatin1(field)))
        f->onSetText
            = [this, handler](db::Field& f, const QString& text) { (input_.*handler)(f, text); };
}

void LineCells::attach()
{
    display_.attach(context_.lines);
    if (db::Field* code = context_.lines.findField(QStringLiteral("fHinCD")))
        code->onSetText = [this](db::Field& f, const QString& text) { code_.setText(f, text); };
    for (const char* name : {"fMSu", "fGSu"})
        onSetText(name, &LineCellInput::quantity);
    for (const char* name : {"fMTan", "fMGen", "fKin", "fTeiTan"})
        onSetText(name, &LineCellInput::price);
    onSetText("fSouTan", &LineCellInput::taxIncludedPrice);
    onSetText("fTani", &LineCellInput::unit);
    onSetText("fMei", &LineCellInput::name);
    onSetText("fHinsyu", &LineCellInput::itemKind);
    onSetText("fHatCD", &LineCellInput::supplier);
    onSetText("fKake", &LineCellInput::labourFactor);
    onSetText("fKake1", &LineCellInput::labourFactorSlot);
    onSetText("fDate", &LineCellInput::date);
    for (const char* name :
        {"fHinban", "fKaMei0", "fKaMei1", "fKaMei2", "fKaMei3", "fKaMei4", "fKaMei5"})
        onSetText(name, &LineCellInput::plainText);
    for (const char* name : {"fMasTan", "fMasGen", "fMKake1", "fMKake2", "fMKake3", "fMKake4",
             "fMKake5", "fRitsu1", "fRitsu2", "fHokyu"})
        onSetText(name, &LineCellInput::masterValue);
}

} // namespace rova::editor
