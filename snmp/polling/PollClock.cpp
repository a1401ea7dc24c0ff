/*
 * Nanoseconds on the steady clock, which never steps backwards, for poll timing.
 */
#include <quarlin/snmp/polling/PollClock.h>

namespace quarlin::snmp {

std::chrono::nanoseconds SteadyPollClock::now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace quarlin::snmp
