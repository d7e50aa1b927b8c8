#pragma once

#include "model/engine/enginemessages.h"
#include "model/engine/enginescope.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatetables.h"

namespace rova::model {

/// A transaction of the estimate tables that rolls back unless committed.
class TablesTransaction {
public:
    explicit TablesTransaction(EstimateTables& tables)
        : tables_(tables)
    {
        tables_.beginTransaction();
    }
    ~TablesTransaction()
    {
        if (!done_)
            tables_.rollbackTransaction();
    }
    TablesTransaction(const TablesTransaction&) = delete;
    TablesTransaction& operator=(const TablesTransaction&) = delete;

    void commit()
    {
        done_ = true;
        tables_.commitTransaction();
    }
    void rollback()
    {
        done_ = true;
        tables_.rollbackTransaction();
    }

private:
    EstimateTables& tables_;
    bool done_ = false;
};

/// Runs `body` in one transaction of the tables: committed when it ends normally, rolled back
/// when it throws. A CyclicEstimate is answered with the cycle message and false; any other
/// exception passes on after the rollback.
template <typename Body> bool runInTransaction(const EngineScope& scope, Body&& body)
{
    TablesTransaction transaction(scope.tables);
    try {
        body();
    } catch (const CyclicEstimate&) {
        transaction.rollback();
        scope.services.warn(CyclicEstimateMessage.toString());
        return false;
    }
    transaction.commit();
    return true;
}

} // namespace rova::model
