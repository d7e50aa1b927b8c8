#pragma once

#include <functional>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::masters {

/// The rules of the classification page, as handlers of the manager's classifications cursor
/// (TblHme): a classification whose code changes takes its items to the new block of codes
/// once it is posted (an item already at a target code is replaced; set rows follow their
/// items); a new code that exists fails on the key and no item moves. Deleting a
/// classification deletes its items under the item delete rules, after the question. Each runs
/// in one transaction. Attached for the rules' life.
class ClassificationRules {
public:
    /// `changed` runs after every post or delete of a classification (the items page rebuilds
    /// its classification selector).
    ClassificationRules(
        db::Table& classifications, db::Session& itemsSession, std::function<void()> changed);
    ~ClassificationRules();
    ClassificationRules(const ClassificationRules&) = delete;
    ClassificationRules& operator=(const ClassificationRules&) = delete;

    /// EditedClassificationCode: the code of the row as it entered edit; 0 for a new row and
    /// whenever the row is back in browse state.
    int editedCode() const { return editedCode_; }

private:
    void afterPost();
    void beforeDelete();
    void afterDelete();
    void moveItems(int oldCode, int newCode);
    void deleteItems(int code);

    db::Table& classifications_;
    db::Session& session_;
    std::function<void()> changed_;
    int editedCode_ = 0;
    int deletedCode_ = 0;
};

} // namespace rova::masters
