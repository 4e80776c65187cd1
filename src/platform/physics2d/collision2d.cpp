#include "platform/physics2d/collision2d.h"

#include <algorithm>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

int Collision2D::GetContacts(std::span<ContactPoint2D> out) const {
    size_t n = std::min(out.size(), contacts.size());
    std::copy_n(contacts.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace pomki
