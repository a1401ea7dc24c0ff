// The consumer project's own "platform" library: a target of that name, as
// many projects have, next to Quarlin's quarlin_platform.
#include "Platform.h"

namespace consumer {

const char* platformName() { return "consumer platform"; }

}  // namespace consumer
