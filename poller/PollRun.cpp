/*
 * Polls every listed device with one Poller and writes results in list order. Address literals are
 * given to the poller at once. Named hosts are grouped by name, and each name is looked up once;
 * its answer hands an address or an unresolved result to every device of that name. A loop of
 * short poller turns, answer collection, in-order result writing and progress updates runs until
 * the poller is finished or a write fails.
 */
#include "poller/PollRun.h"

#include <chrono>
#include <optional>
#include <unordered_map>

#include <quarlin/snmp/polling/Poller.h>
#include "poller/ResultForms.h"

namespace quarlin::poll {

namespace {

// The longest turn while lookups are outstanding, so an answer is asked
// soon after it comes; and otherwise, so the progress line moves.
constexpr std::chrono::milliseconds kTurnWhileLookingUp{20};
constexpr std::chrono::milliseconds kTurn{100};

// True only when every byte was written and the stream flushed, so each batch of results is out
// before the next turn.
bool write(std::FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

}  // namespace

RunTotals pollDevices(const std::vector<ListedDevice>& devices, const PollOptions& options,
                      snmp::DatagramChannel& channel, snmp::PollClock& clock, NameLookup& names, std::FILE* results,
                      ProgressLine& progress) {
    RunTotals totals;
    snmp::Poller poller(channel, clock, options.settings);
    // The address each device was asked at, for its record; it stays empty for a name that did not
    // resolve.
    std::vector<std::optional<snmp::Endpoint>> asked(devices.size());

    const auto give = [&](std::size_t device, const snmp::Endpoint& address) {
        asked[device] = address;
        (address.family == snmp::Endpoint::Family::Ipv6 ? totals.askedIpv6 : totals.askedIpv4) = true;
        poller.setAddress(device, address);
    };

    // Devices are added in list order, and every later call names a device by its index in
    // devices.
    for (const ListedDevice& device : devices) poller.addDevice(device.community.value_or(options.community));

    // Each distinct name is looked up once, under a ticket of its own.
    std::vector<std::vector<std::size_t>> devicesOfTicket;
    std::unordered_map<std::string, std::size_t> ticketOf;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].address) {
            give(i, *devices[i].address);
            continue;
        }
        // Tickets are keyed by host alone, so "a:161" and "a:1161" share one lookup, and each
        // device gets its own port when the answer comes.
        const auto [entry, added] = ticketOf.emplace(devices[i].host, devicesOfTicket.size());
        if (added) {
            devicesOfTicket.emplace_back();
            names.lookUp(entry->second, devices[i].host, devices[i].port);
        }
        devicesOfTicket[entry->second].push_back(i);
    }

    const auto takeAnswers = [&] {
        for (const snmp::NameResolver::Answer& answer : names.takeAnswers()) {
            if (answer.ticket >= devicesOfTicket.size()) continue;
            for (const std::size_t device : devicesOfTicket[answer.ticket]) {
                if (answer.endpoint) {
                    snmp::Endpoint address = *answer.endpoint;
                    address.port = devices[device].port;
                    give(device, address);
                } else {
                    poller.settleUnresolved(device);
                }
            }
        }
    };

    const auto writeSettled = [&] {
        std::string text;
        poller.takeInOrder([&](std::size_t device, const snmp::PollResult& result) {
            text += recordText(options.format, devices[device].text, asked[device], result, options.objects.size());
            totals.tally.add(result.status);
        });
        if (text.empty()) return true;
        progress.beforeResults();
        return write(results, text);
    };

    // A failed header write skips the loop.
    totals.writeFailed = !write(results, headerText(options.format, options.objects));
    takeAnswers();
    while (!totals.writeFailed && !poller.finished()) {
        poller.run(names.outstanding() > 0 ? kTurnWhileLookingUp : kTurn);
        takeAnswers();
        totals.writeFailed = !writeSettled();
        progress.update(poller.progress(), devices.size(), clock.now());
    }
    // Collects results still waiting when the loop never ran because the poller was already
    // finished.
    if (!totals.writeFailed) totals.writeFailed = !writeSettled();
    progress.clear();
    totals.counters = poller.counters();
    return totals;
}

}  // namespace quarlin::poll
