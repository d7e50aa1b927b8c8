#pragma once

#include <functional>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::editor {

/// Registers the new customer, person and group codes of the header being posted, in its post
/// and before its row is written (TblKenBeforePost): a code whose field carries the
/// registration request (`Tag` 1, set when the user agreed at the code check) is inserted
/// into its master with the header's values. A master that cannot be written refuses the
/// header's post with it. The masters' keys refuse a code another workstation registered in
/// the meantime; that is said once the post has committed, and the master keeps the other
/// workstation's row. Each request is answered once the post has committed; a post refused
/// asks again at the next.
class CodeRegistration {
public:
    /// The data module's masters.
    struct Masters {
        db::Table& customers; ///< TblTis
        db::Table& persons; ///< TblTnt
        db::Table& groups; ///< TblGrp
    };

    CodeRegistration(db::Table& header, Masters masters);

    /// Registers every requested code of the header row the cursor stands on.
    void registerNewCodes();

private:
    /// Inserts the row `fill` writes into `master` for `code`'s request; a key violation
    /// cancels it with the message naming `what` and the code.
    void registerCode(
        db::Field& code, db::Table& master, const char* what, const std::function<void()>& fill);
    void fillCustomer();
    void fillPerson();
    void fillGroup();

    db::Table& header_;
    Masters masters_;
};

} // namespace rova::editor
