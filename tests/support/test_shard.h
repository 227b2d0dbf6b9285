#pragma once

// The longest tests run as several processes at once, so that every core has work. The first
// process (k = 0) plays all the test's functions but, of the data-driven ones that ask keepsRow(),
// only the first row (QtTest needs one); the other n - 1 processes play only those functions, and
// share their remaining rows in turn. WORDLANE_TEST_SHARD="k/n" says which part a process is;
// without it, a process plays everything. The build's test list starts the parts.
namespace TestShard {

// Whether this process plays the row at this index (counted from 0) of its data function.
bool keepsRow(int index);

} // namespace TestShard
