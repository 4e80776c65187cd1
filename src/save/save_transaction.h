#pragma once

#include "platform/store/kv_transaction.h"

namespace pomki {

// SaveDataManager calls made while one is open are kept as one: Commit stores
// all of them or none (a kill, a full disk or a locked store between them
// never leaves a clear counted without its hearts). Dropped uncommitted, it
// stores none.
class SaveTransaction {
  public:
    SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    bool Commit() { return transaction_.Commit(); }

  private:
    KvTransaction transaction_;
};

}  // namespace pomki
