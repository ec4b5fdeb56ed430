#pragma once

namespace support {

// How long a test waits for an event (a window shown or activated, a reading ended) before it
// fails: as long as a busy machine may take, since only an event that never comes waits this
// long. A test never waits for a time.
constexpr int patienceMs = 120000;

} // namespace support
