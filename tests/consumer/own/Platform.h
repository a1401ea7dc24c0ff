#pragma once

namespace consumer {

const char* platformName();

}  // namespace consumer
