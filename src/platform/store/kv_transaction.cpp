/*
 * Pairs each BeginGroup with exactly one CommitGroup or RollbackGroup; done_ is set even when the
 * commit fails.
 */
#include "platform/store/kv_transaction.h"

#include "platform/store/kv_store.h"

namespace pomki {

KvTransaction::KvTransaction(KvStore& store) : store_(store) {
    store_.BeginGroup();
}

KvTransaction::~KvTransaction() {
    if (!done_) store_.RollbackGroup();
}

bool KvTransaction::Commit() {
    if (done_) return false;
    done_ = true;
    return store_.CommitGroup();
}

}  // namespace pomki
