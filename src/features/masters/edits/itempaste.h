#pragma once

#include "formats/itemrecordmapping.h"
#include "formats/itemworkfiles.h"
#include "model/engine/setrowrecord.h"

#include <map>
#include <memory>
#include <vector>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::formats {
class ItemRecordReader;
class RecordFileWriter;
} // namespace rova::formats

namespace rova::model {
class SetItemMaintenance;
}

namespace rova::masters {

/// What a paste takes from the clipboard records: the chosen data fields, and the picture.
struct PasteChoice {
    formats::ItemRecordFields fields = formats::kAllItemRecordFields;
    bool picture = true;
};

/// The paste of the item clipboard into the items master at consecutive codes from a
/// destination code, within the destination's classification: an item at a code is
/// overwritten (its set removed or left, recorded for undo), a free code gets a new item. The
/// chosen fields come from the clipboard record; the colour mark, the line attributes, the
/// symbol and the set flag always do (a member's flag is not carried). A pasted set item gets a
/// copy of the set rows of the item it was copied from. It starts a new undo set and records
/// every change, all in one transaction over items and set rows.
class ItemPaste {
public:
    ItemPaste(db::Session& itemsSession, const formats::ItemWorkFiles& files);
    ~ItemPaste();

    /// The number of records in the item clipboard file.
    int clipboardCount() const;
    /// Pastes from `destination`; returns the code of the last item pasted (0 when none).
    int run(int destination, const PasteChoice& choice);

private:
    struct PasteFiles;

    void readSourceSets(formats::ItemRecordReader& clipboard);
    void paste(const formats::ItemClipRecord& record, int code,
        formats::ItemRecordReader& clipboard, const PasteChoice& choice, PasteFiles& files);
    void releaseItemAt(int code, PasteFiles& files);
    void releaseSetRowsOf(int code, PasteFiles& files);
    void recordMembers(int setCode, formats::RecordFileWriter& undo);
    void copySet(int sourceCode, int code, formats::RecordFileWriter& setRowUndo);

    db::Session& session_;
    formats::ItemWorkFiles files_;
    std::unique_ptr<db::Table> items_;
    std::unique_ptr<db::Table> members_;
    std::unique_ptr<db::Table> setRows_;
    std::unique_ptr<model::SetItemMaintenance> sets_;
    std::map<int, std::vector<model::SetRow>> sourceSets_; ///< the sets of copied set items
};

} // namespace rova::masters
