#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <quarlin/snmp/polling/Endpoint.h>
#include <quarlin/snmp/polling/PollResult.h>
#include "poller/CommandLine.h"

namespace quarlin::poll {

// The text written in the lines form for a device that did not answer,
// before its name: the single tool's failure line, so that searches of its
// logs still find every failure.
extern const char kFailureText[];

// An endpoint as the results write it: the address, and ":PORT" when the
// port is not 161, an IPv6 address then in brackets ("[2001:db8::1]:1161").
std::string endpointText(const snmp::Endpoint& endpoint);

// A CSV field as RFC 4180 has it: quoted when it holds a comma, a quote, a
// carriage return or a line feed, with each quote doubled.
std::string csvField(const std::string& text);

// What comes before the first result: in CSV the header line
// "device,address,status,error,reply_from,rtt_ms," and one column per object,
// named as given; nothing in the lines form.
std::string headerText(OutputFormat format, const std::vector<ObjectColumn>& objects);

// One device's result, line end included.
//
// CSV: the device as listed, the address asked (empty when the name gave
// none), the status, the error-status's name for an agent error, where the
// reply came from when another endpoint than the one asked, the round trip
// in milliseconds for a reply, then the values (empty unless answered).
//
// Lines: for an answered device the line `quarlin ... -l` writes: the device
// cut to its first 29 characters, a comma and the values joined by commas,
// each line feed in them a space and each carriage return a comma. For any
// other device "Error with community string,DEVICE,STATUS", and ",ERROR"
// for an agent error.
std::string recordText(OutputFormat format, const std::string& device, const std::optional<snmp::Endpoint>& asked,
                       const snmp::PollResult& result, std::size_t objectCount);

}  // namespace quarlin::poll
