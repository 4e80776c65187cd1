#pragma once

namespace pomki {

class KvStore;

// Several writes as one commit: all of them reach the disk, or none and the
// store keeps what it held. A stage clear's progress and hearts go together
// this way, so a kill or a full disk between them never counts a clear
// without its hearts.
//
// Once a write of the group (or taking the write lock) fails, the rest of the
// group is not tried: each failure is logged once, by the call that met it,
// and Commit rolls the group back. A group opened inside another joins it.
class KvTransaction {
  public:
    explicit KvTransaction(KvStore& store);
    ~KvTransaction();  // rolls back unless committed
    KvTransaction(const KvTransaction&) = delete;
    KvTransaction& operator=(const KvTransaction&) = delete;

    // True when every write of the group is stored (for a joined group: none
    // has failed so far; the outer group decides).
    bool Commit();

  private:
    KvStore& store_;
    bool done_ = false;
};

}  // namespace pomki
