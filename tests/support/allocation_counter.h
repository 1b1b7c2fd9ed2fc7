#pragma once
// Counts every heap allocation of the process, for the tests and benchmarks that check that a steady
// frame allocates nothing: linking this library replaces the global operator new. Kept in its own file so
// that the compiler never sees new and free side by side.

namespace testing_support {

// Allocations made through any operator new since the start of the process.
long allocationCount();

// Allocations made while `f` runs.
template <class F>
long allocationsDuring(F&& f) {
    const long before = allocationCount();
    f();
    return allocationCount() - before;
}

}  // namespace testing_support
