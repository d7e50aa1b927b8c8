#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

/// The header fields of the cover page whose typed text is translated before it is stored:
/// the remark texts take a remark code's text (TblKenfKMeiSetText), the labour rates take
/// arithmetic of any length (TblKenfRoumu1SetText, shown by TblKenfRoumu1GetText; the box
/// takes no typing limit from the field its result goes into), and the own company must
/// be one of the master's (TblKenfSyaCDSetText). A refused text shows its message and keeps
/// the old value.
class CoverValueRules {
public:
    /// The masters the texts are looked up in (the data module's, opened on first use).
    struct Masters {
        db::Table& remarks; ///< TblBco
        db::Table& companies; ///< TblSya
    };

    /// `companyFound`: a company code was found, so a code guide on its list can move to it.
    CoverValueRules(
        db::Table& header, Masters masters, std::function<void(const QString& code)> companyFound);
    /// Takes its handlers off the header's fields.
    ~CoverValueRules();
    CoverValueRules(const CoverValueRules&) = delete;
    CoverValueRules& operator=(const CoverValueRules&) = delete;

    /// Binds the handlers to the header's fields.
    void install();

    /// A remark text: 1 to 3 digits name the remark of that code (empty when the master
    /// lacks it); any other text is stored as typed, an empty one empties the field.
    void setRemarkText(db::Field& field, const QString& text);
    /// A labour rate: empty stores 0; a text opening with an operator continues the current
    /// rate; the result is stored as a number, with the decimals the field holds (one whose
    /// whole part it cannot hold is refused by the field with its range message).
    void setLabourRate(db::Field& field, const QString& text);
    /// The labour rate as shown: empty for none or 0, else with thousands separators.
    static QString labourRateText(const db::Field& field, bool displayText);
    /// The own company: empty stores 0, an unknown code is refused.
    void setCompany(db::Field& field, const QString& text);

private:
    /// The header fields it handles.
    static std::vector<const char*> fields();
    static void openMaster(db::Table& master);

    db::Table& header_;
    Masters masters_;
    std::function<void(const QString&)> companyFound_;
};

} // namespace rova::editor
