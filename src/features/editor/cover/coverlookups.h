#pragma once

#include <QString>

#include <functional>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

/// The lookups of the customer, person and group codes typed on the cover page
/// (TblKenfTeiCDValidate, TblKenfTanCDValidate, TblKenfGrpCDValidate): a known code fills the
/// header from the master; an unknown one asks whether to register it when the header is posted,
/// and the answer is kept in the `Tag` of the code field (1 = register, 0 = not).
///
/// The masters are the data module's customers, persons and groups tables; a lookup opens them and
/// leaves them open.
class CoverLookups {
public:
    /// What the page does around the lookups; either may be left empty.
    struct Hooks {
        /// Shows the words of a customer's unit-price rounding beside its box (EditTanHa);
        /// empty for a rounding outside 1 to 3.
        std::function<void(const QString&)> showRoundingWords;
        /// A code was found in the master of that code guide list, so a guide showing the
        /// list can move to it.
        std::function<void(int guideList, const QString& code)> codeFound;
    };

    CoverLookups(db::Table& header, db::Table& customers, db::Table& persons, db::Table& groups,
        Hooks hooks);
    CoverLookups(const CoverLookups&) = delete;
    CoverLookups& operator=(const CoverLookups&) = delete;

    /// Binds the validations to the header's fields fTeiCD, fTanCD and fGrpCD. The header
    /// cursor must not outlive this object with the validations bound.
    void install();

    /// TblKenfTeiCDValidate: the customer of `code` fills the header's customer fields (an
    /// empty code clears them); an unknown code asks whether to register it.
    void lookUpCustomer(db::Field& code);
    /// TblKenfTanCDValidate: the person of `code` fills the person's name; an unknown code
    /// asks whether to register it.
    void lookUpPerson(db::Field& code);

    /// TblKenfGrpCDValidate: a known group fills the group's name (0 empties it); an unknown
    /// one asks whether to register it.
    void lookUpGroup(db::Field& code);

private:
    /// The group name of the header's group code (empty for 0); false when the master lacks
    /// the code.
    bool showGroupName();
    void clearCustomer();
    void copyCustomer();
    void askToRegister(db::Field& code, const char* question);

    db::Table& header_;
    db::Table& customers_;
    db::Table& persons_;
    db::Table& groups_;
    Hooks hooks_;
};

} // namespace rova::editor
