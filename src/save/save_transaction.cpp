/*
 * Opens the transaction on the world's store as it stands at construction.
 */
#include "save/save_transaction.h"

#include "platform/core/world.h"

namespace pomki {

SaveTransaction::SaveTransaction() : transaction_(World::Get().store()) {}

}  // namespace pomki
