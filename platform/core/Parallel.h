// Splitting one large, independent computation over the machine's cores.
#pragma once

#include <functional>

// Calls body(begin, end) on consecutive ranges that together cover [0, count) once, in no set order, some
// at the same time on other threads; the calling thread takes a share and the call returns when all are
// done. A range holds at least minRange items (the last may hold fewer), so small work stays on the
// calling thread, as all of it does in builds without threads (the browser page). An exception thrown by
// the body comes back out of the call once every range has finished.
void ParallelFor(int count, int minRange, const std::function<void(int begin, int end)>& body);

// Threads ParallelFor uses at most, the calling thread included.
int ParallelThreads();
