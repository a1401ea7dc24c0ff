#pragma once

#include <string>

namespace quarlin::test {

// Loads rules (nftables' own syntax, as `nft -f` reads it) into the private
// network's packet filter: the way a test makes addresses silent, or loses
// a share of datagrams (`numgen random`). Gives an empty text on success,
// else what failed.
std::string applyPacketFilter(const std::string& rules);

// nft is installed.
bool packetFilterInstalled();

}  // namespace quarlin::test
