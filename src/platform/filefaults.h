// A seam for tests: makes the n-th open, read, write, flush or rename of the file functions fail,
// as a full disk, a vanished folder or a failing device would.
#pragma once

namespace veltrin::filefaults {

enum class Operation { Open, Read, Write, Flush, Rename };

// The n-th call of the operation from now on fails (1 is the next one); 0 lets every call through.
void failNth(Operation operation, int n);
// Lets every call of every operation through again.
void reset();

// For the file functions: true when this call of the operation is to fail.
bool shouldFail(Operation operation);

}  // namespace veltrin::filefaults
