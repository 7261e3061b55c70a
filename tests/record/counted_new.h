#pragma once
// The test program's own operator new: every allocation counted, and on request one
// of them failing, as when memory runs out at that moment.

#include <cstdint>

namespace testalloc {

// Allocations made by operator new since the program started.
long Count();
// The n-th allocation from now (1 the next) throws std::bad_alloc; 0 clears it.
void FailAfter(long n);
// True when the failure asked for has happened since FailAfter.
bool Failed();

} // namespace testalloc
