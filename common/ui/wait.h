// Timed pauses that keep the windows alive.
#pragma once

namespace flumen {

// Returns after the given seconds, running window events meanwhile; never busy-waits and is
// measured on a monotonic clock, so it ends on time across midnight.
void WaitSeconds(double seconds);

}  // namespace flumen
