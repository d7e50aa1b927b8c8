/*
 * Builds the input of the estimate text export from an open estimate editor: key, subject number,
 * cover texts and line fields, with each grid column titled from the line fields where the names
 * match.
 */
#include "shell/estimateexportsource.h"

#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "features/editor/cover/exportviewtexts.h"
#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

namespace rova::shell {

exports::CoverTexts exportCoverTexts(const db::Table& header, db::Table& companies)
{
    exports::CoverTexts texts;
    for (const editor::FieldText& shown : editor::coverShownTexts(header, companies))
        texts.set(shown.first, shown.second);
    return texts;
}

exports::EstimateExportSource estimateExportSource(editor::EstimateEditor& editor,
    std::function<std::optional<QString>()> savedEstimateFile)
{
    documents::EstimateDocument& document = editor.document();
    exports::EstimateExportSource source;
    source.key = document.key();
    source.subject = document.header().field(fld::fMisNo2).asString();
    source.coverTexts = exportCoverTexts(document.header(), document.dataModule().TblSya());
    QHash<QString, QString> titles;
    for (const editor::FieldText& field : editor::lineFieldTitles(document.lines())) {
        source.lineFields.append({field.second, field.first});
        // Titles are keyed by lower-cased field name, so a grid column matches whatever the case
        // of its fieldName.
        titles.insert(field.first.toLower(), field.second);
    }
    for (const documents::GridLayoutColumn& column : editor.detailColumns())
        source.gridColumns.append(
            {titles.value(column.fieldName.toLower(), column.title), column.fieldName});
    source.savedEstimateFile = std::move(savedEstimateFile);
    return source;
}

} // namespace rova::shell
