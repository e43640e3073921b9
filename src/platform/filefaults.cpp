// Counters of the file-fault seam; all zero, and so without effect, unless a test arms one.
#include "platform/filefaults.h"

#include <array>

namespace veltrin::filefaults {

namespace {

std::array<int, 5> countdown{};

int& counter(Operation operation) { return countdown[static_cast<std::size_t>(operation)]; }

}  // namespace

void failNth(Operation operation, int n) { counter(operation) = n; }

void reset() { countdown.fill(0); }

bool shouldFail(Operation operation)
{
    int& left = counter(operation);
    if (left == 0)
        return false;
    return --left == 0;
}

}  // namespace veltrin::filefaults
