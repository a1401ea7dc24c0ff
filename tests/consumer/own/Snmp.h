#pragma once

namespace consumer {

// The name of sysDescr.0, as Quarlin spells it.
const char* descriptionOid();

}  // namespace consumer
