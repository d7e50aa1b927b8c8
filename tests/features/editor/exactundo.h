#pragma once

#include <QString>

#include <map>
#include <string>

namespace rova::documents {
class DataModule;
}

namespace rova::test {
class UiScript;
}

namespace rova::editor {
class EstimateEditor;
}

namespace rova::editor::test {

/// Every stored field of estimate `key`: its header (but the save date), its work items and
/// its lines, named by table, row and field, each value to the last bit.
using EstimateFields = std::map<QString, QString>;
EstimateFields estimateFields(documents::DataModule& dbm, const QString& key);

/// The fields in which `actual` differs from `expected`, a line "field: expected -> actual"
/// each; empty when they are the same.
std::string fieldDifferences(const EstimateFields& expected, const EstimateFields& actual);

/// What a command that changed the window's estimate from `before` keeps, checked as the user
/// would: 元に戻す gives back `before` exactly, a second 元に戻す brings the change back, and
/// then 再計算 (its options dialog answered by `ui` with what it shows) changes nothing.
/// `step` names the command.
void expectUndoAndRecalculationExact(EstimateEditor& window, documents::DataModule& dbm,
    const EstimateFields& before, rova::test::UiScript& ui, const QString& step);

} // namespace rova::editor::test
