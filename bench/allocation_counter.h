#pragma once
// Counts every heap allocation of the process: linking allocation_counter.cpp replaces the global
// operator new. Kept in its own file so that the compiler never sees new and free side by side.

namespace bench {

// Allocations made through any operator new since the start of the process.
long allocationCount();

}  // namespace bench
