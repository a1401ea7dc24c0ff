/*
 * Polls many SNMP agents with one GetRequest each over a datagram channel. It retries on timeout
 * and limits both the send rate and the number of devices in flight. A device is added, then given
 * an address (or settled as unresolved), and moves from queued to in flight to settled. Each run
 * waits on the channel for the nearest deadline, takes in replies and unreachable reports, fires
 * expired timers, and sends what the window and token bucket allow. Replies are matched by
 * request-ids derived from device indices. Poller forwards every call to its Engine.
 */
#include <quarlin/snmp/polling/Poller.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

#include <quarlin/snmp/protocol/MessageDecoder.h>
#include <quarlin/snmp/protocol/PduBase.h>
#include <quarlin/snmp/values/OidValue.h>
#include "snmp/polling/PollRequest.h"
#include "snmp/polling/ReplyJudge.h"
#include "snmp/polling/TokenBucket.h"

namespace quarlin::snmp {

namespace {

using std::chrono::nanoseconds;

// A UDP datagram's largest payload.
constexpr std::size_t kLargestDatagram = 65535;
// Datagrams taken in one turn before timers and sends get their turn again.
constexpr int kMostReceivesPerTurn = 4096;
// Request-ids are positive 31-bit numbers.
constexpr std::uint32_t kRequestIdSpace = 0x80000000u;

// Stages only move forward: AwaitingAddress until setAddress or settleUnresolved, Queued until the
// first try goes out, InFlight until a reply, a refusal or the last timeout, then Settled.
enum class Stage : std::uint8_t { AwaitingAddress, Queued, InFlight, Settled };

// One polled agent. request holds the encoded GetRequest from the first send until the device
// settles, and result.tries counts the tries sent so far.
struct Device {
    std::string community;
    Endpoint address;
    Stage stage = Stage::AwaitingAddress;
    std::vector<std::uint8_t> request;
    nanoseconds firstSent{};
    nanoseconds lastSent{};
    PollResult result;
};

// When a device's current try has waited its time.
struct Timer {
    nanoseconds at;
    std::size_t device;
    // Tries sent when it was set: a later try makes it stale.
    std::int32_t tries;

    // timers_ orders by this through std::greater<>, which puts the earliest deadline on top.
    bool operator>(const Timer& other) const noexcept { return at > other.at; }
};

// A random start in [0, 2^31) for request-ids, so ids vary between runs; device i then uses start
// + i.
std::int32_t unpredictableStart() {
    std::random_device source;
    return static_cast<std::int32_t>(source() % kRequestIdSpace);
}

// Settings out of range are taken as the nearest sound ones.
PollSettings sanitized(PollSettings settings) {
    const PollSettings defaults;
    // Zero or negative tries and a zero window become 1. A rate that is not positive, NaN
    // included, takes the default. A backoff below 1, or NaN, becomes 1.
    settings.tries = std::max(settings.tries, 1);
    settings.window = std::max<std::size_t>(settings.window, 1);
    if (!(settings.rate > 0.0)) settings.rate = defaults.rate;
    if (!(settings.backoff >= 1.0)) settings.backoff = 1.0;
    if (settings.timePerDevice.count() <= 0) settings.timePerDevice = defaults.timePerDevice;
    if (settings.objects.empty()) settings.objects = defaults.objects;
    return settings;
}

// These statuses come from a real reply; a later copy of that reply counts as a duplicate rather
// than as late.
bool receivedAnswer(PollStatus status) noexcept {
    return status == PollStatus::Answered || status == PollStatus::AgentError || status == PollStatus::BadReply;
}

}  // namespace

class Poller::Engine {
public:
    // settings_ is sanitized before bucket_ and tryWaits_ read it, which relies on members
    // initializing in declaration order. For example, a rate of 500 gives a burst of 10.
    Engine(DatagramChannel& channel, PollClock& clock, const PollSettings& settings)
        : channel_(channel),
          clock_(clock),
          settings_(sanitized(settings)),
          // A coarse timer (Windows' lasts up to 15 ms) must find 20 ms of sends waiting.
          bucket_(settings_.rate, std::max(1.0, settings_.rate * 0.02)),
          firstRequestId_(unpredictableStart()),
          buffer_(kLargestDatagram),
          tryWaits_(tryWaits(settings_)) {
        // Each object is stored as OidValue renders it; judgeReply compares the reply's binding
        // names against these texts in order.
        for (const std::string& object : settings_.objects) {
            names_.emplace_back(OidValue(object.c_str()).toText());
        }
    }

    // Request-ids stay unique up to 2^31 devices, far more than memory holds.
    std::size_t addDevice(const std::string& community) {
        devices_.push_back(Device{community, {}, Stage::AwaitingAddress, {}, {}, {}, {}});
        // waiting_ counts devices not yet settled, and finished() turns true when it returns to 0.
        ++waiting_;
        return devices_.size() - 1;
    }

    void setAddress(std::size_t index, const Endpoint& address) {
        // at() throws for an unknown index. A second call, or a call after settleUnresolved, is
        // ignored.
        Device& device = devices_.at(index);
        if (device.stage != Stage::AwaitingAddress) {
            return;
        }
        device.address = address;
        device.stage = Stage::Queued;
        queued_.push_back(index);
    }

    void settleUnresolved(std::size_t index) {
        Device& device = devices_.at(index);
        if (device.stage != Stage::AwaitingAddress) {
            return;
        }
        settle(index, PollStatus::NameNotResolved);
    }

    // The wait comes first so that the receives, timers and sends after it see what arrived during
    // it. now is read after receiving, so timers fire against the current time.
    void run(nanoseconds maxWait) {
        channel_.wait(waitFrom(clock_.now(), maxWait));
        receiveAll();
        const nanoseconds now = clock_.now();
        fireTimers(now);
        sendWhatIsAllowed(now);
    }

    bool finished() const noexcept { return waiting_ == 0; }

    void takeInOrder(const std::function<void(std::size_t, const PollResult&)>& sink) {
        // Results come out in the order devices were added. The loop stops at the first unsettled
        // device, and nextOut_ keeps any result from being handed out twice.
        while (nextOut_ < devices_.size() && devices_[nextOut_].stage == Stage::Settled) {
            const std::size_t index = nextOut_++;
            sink(index, devices_[index].result);
        }
    }

    const PollResult& result(std::size_t index) const { return devices_.at(index).result; }
    std::int32_t requestId(std::size_t index) const {
        // at() throws for an unknown device. Example: with start 0x7FFFFFFE, device 3 gets
        // (0x7FFFFFFE + 3) mod 2^31 = 1.
        static_cast<void>(devices_.at(index));
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(firstRequestId_) + index) % kRequestIdSpace);
    }
    std::size_t deviceCount() const noexcept { return devices_.size(); }
    const PollCounters& counters() const noexcept { return counters_; }
    PollProgress progress() const noexcept { return PollProgress{asked_, answered_, failed_, waiting_}; }

private:
    // Each try's wait: the device's time split in a geometric series.
    static std::vector<nanoseconds> tryWaits(const PollSettings& settings) {
        // Example: 3 tries, backoff 2 and 7 s per device give sum = 1 + 2 + 4 = 7, so the waits
        // are 1 s, 2 s and 4 s. With backoff 1, each try gets an equal share.
        double sum = 0.0;
        for (std::int32_t k = 0; k < settings.tries; ++k) sum += std::pow(settings.backoff, k);
        const double total = std::chrono::duration<double, std::nano>(settings.timePerDevice).count();
        std::vector<nanoseconds> waits;
        for (std::int32_t k = 0; k < settings.tries; ++k) {
            waits.emplace_back(static_cast<std::int64_t>(total * std::pow(settings.backoff, k) / sum));
        }
        return waits;
    }

    // Retries are not held to the window, because their devices already count in inFlight_.
    bool canSend() const noexcept { return !retries_.empty() || (!queued_.empty() && inFlight_ < settings_.window); }

    nanoseconds waitFrom(nanoseconds now, nanoseconds maxWait) {
        nanoseconds wait = maxWait;
        if (!timers_.empty()) {
            // An overdue timer makes this negative; the final max clamps it to 0.
            wait = std::min(wait, timers_.top().at - now);
        }
        if (canSend()) {
            // Counts only the new sends the window has room for, so the bucket wait covers a batch
            // that can really go. Example: window 10, 8 in flight, 5 queued and 1 retry give 1 + 2
            // = 3 sendable.
            const std::size_t newOnes =
                std::min(queued_.size(), settings_.window - std::min(inFlight_, settings_.window));
            const auto sendable = static_cast<double>(retries_.size() + newOnes);
            wait = std::min(wait, bucket_.timeUntilAvailable(now, sendable));
        }
        return std::max(wait, nanoseconds{0});
    }

    void receiveAll() {
        // The cap per turn keeps a steady flood of datagrams from delaying timers and new sends
        // indefinitely.
        for (int i = 0; i < kMostReceivesPerTurn; ++i) {
            const DatagramChannel::Received received = channel_.receive(buffer_.data(), buffer_.size());
            if (received.kind == DatagramChannel::Received::Kind::Nothing) {
                return;
            }
            if (received.kind == DatagramChannel::Received::Kind::Unreachable) {
                refuse(received.from);
            } else {
                // The length is capped at the buffer, so the decoder never reads past the received
                // bytes.
                take(received.from, std::min(received.length, buffer_.size()));
            }
        }
    }

    // The device whose request carries id, if any was given it.
    std::size_t deviceOf(std::int32_t id) const noexcept {
        // Inverts requestId with unsigned arithmetic, which wraps. Example: with start 0x7FFFFFFE,
        // id 1 gives 1 - 0x7FFFFFFE = 0x80000003, and mod 2^31 that is 3. A negative id, or an
        // index past the devices, gives devices_.size(), meaning no device.
        const std::uint32_t index =
            (static_cast<std::uint32_t>(id) - static_cast<std::uint32_t>(firstRequestId_)) % kRequestIdSpace;
        return id >= 0 && index < devices_.size() ? index : devices_.size();
    }

    void take(const Endpoint& from, std::size_t length) {
        MessageDecoder decoder(buffer_.data(), static_cast<std::int32_t>(length));
        const std::unique_ptr<SnmpMessage> reply(decoder.release());
        if (!reply) {
            ++counters_.undecodableDatagrams;
            return;
        }
        const std::size_t index =
            reply->getPduType() == kGetResponse ? deviceOf(reply->getRequestId()) : devices_.size();
        // A device never sent to cannot be answered. A reply must also carry the device's
        // community and the configured version.
        if (index == devices_.size() || devices_[index].stage == Stage::AwaitingAddress ||
            devices_[index].stage == Stage::Queued || !matchesRequest(*reply, devices_[index])) {
            ++counters_.unmatchedReplies;
            return;
        }
        Device& device = devices_[index];
        // A device settled without any try, such as one that was not resolved, was never asked, so
        // no reply can be its own.
        if (device.stage == Stage::Settled && device.result.tries == 0) {
            ++counters_.unmatchedReplies;
            return;
        }
        if (device.stage == Stage::Settled) {
            // After a real reply, another one is a duplicate; after NoReply or Refused, the reply
            // came too late to count.
            ++(receivedAnswer(device.result.status) ? counters_.duplicateReplies : counters_.lateReplies);
            return;
        }
        PollResult& result = device.result;
        result.replyFrom = from;
        // Replies from an endpoint other than the one asked are still accepted, but they are
        // marked and counted.
        result.fromOtherEndpoint = from != device.address;
        if (result.fromOtherEndpoint) {
            ++counters_.otherEndpointReplies;
        }
        // Timed from the latest try, so a reply to an earlier try is measured as if it answered
        // the last one.
        result.roundTrip = std::chrono::duration_cast<std::chrono::microseconds>(clock_.now() - device.lastSent);
        judgeReply(*reply, names_, result);
        settle(index, result.status);
    }

    bool matchesRequest(const SnmpMessage& reply, const Device& device) const {
        const char* community = reply.getCommunity();
        // The community must match exactly; a reply without one is rejected.
        if (community == nullptr || device.community != community) {
            return false;
        }
        try {
            return reply.getVersion() == settings_.version;
        } catch (int) {
            // A message without a version answers getVersion by throwing.
            return false;
        }
    }

    // Every device in flight at that endpoint is refused.
    void refuse(const Endpoint& from) {
        // Devices are collected before any is settled, because settle erases from inFlightAt_ and
        // would invalidate the range being walked.
        const auto range = inFlightAt_.equal_range(from);
        std::vector<std::size_t> refused;
        for (auto it = range.first; it != range.second; ++it) refused.push_back(it->second);
        if (refused.empty()) {
            ++counters_.unmatchedUnreachable;
        }
        for (const std::size_t index : refused) settle(index, PollStatus::Refused);
    }

    void fireTimers(nanoseconds now) {
        while (!timers_.empty() && timers_.top().at <= now) {
            const Timer timer = timers_.top();
            timers_.pop();
            Device& device = devices_[timer.device];
            // A timer whose try count differs from the device's was superseded by a later try; one
            // for a device no longer in flight is left over. Both kinds are dropped.
            if (device.stage != Stage::InFlight || device.result.tries != timer.tries) {
                continue;
            }
            if (device.result.tries < settings_.tries) {
                // The device is not settled here: it stays in flight and waits in retries_ until
                // the bucket lets its next try out.
                retries_.push_back(timer.device);
            } else {
                settle(timer.device, PollStatus::NoReply);
            }
        }
    }

    void sendWhatIsAllowed(nanoseconds now) {
        while (canSend() && bucket_.available(now)) {
            // Retries go before new devices, so devices already started finish before more begin.
            const bool retry = !retries_.empty();
            std::deque<std::size_t>& queue = retry ? retries_ : queued_;
            const std::size_t index = queue.front();
            // An entry whose device settled after it was queued, for example by a reply during a
            // retry wait, is dropped without sending.
            if (devices_[index].stage == Stage::Settled) {
                queue.pop_front();
                continue;
            }
            // On Busy the entry stays at the front and the loop stops, so a later run sends it in
            // the same order.
            if (!sendTry(index, now)) {
                return;
            }
            queue.pop_front();
        }
    }

    // False when the channel is busy: nothing changed, try again later.
    bool sendTry(std::size_t index, nanoseconds now) {
        Device& device = devices_[index];
        // Encoded once and reused by every retry, so each try carries the same request-id.
        if (device.request.empty()) {
            device.request =
                encodePollRequest(settings_.version, device.community, requestId(index), settings_.objects);
        }
        const DatagramChannel::SendResult sent =
            channel_.send(device.address, device.request.data(), device.request.size());
        if (sent == DatagramChannel::SendResult::Busy) {
            return false;
        }
        // A failed send still takes a token and counts as a try, so its timer runs and the device
        // ends as NoReply if every send fails.
        bucket_.take();
        if (sent == DatagramChannel::SendResult::Failed) {
            ++counters_.sendFailures;
        } else {
            ++(device.result.tries == 0 ? counters_.requestsSent : counters_.retriesSent);
        }
        // The first try moves the device into flight and indexes it by address for refuse.
        if (device.result.tries == 0) {
            device.stage = Stage::InFlight;
            device.firstSent = now;
            ++inFlight_;
            ++asked_;
            inFlightAt_.emplace(device.address, index);
        }
        device.lastSent = now;
        const std::int32_t tries = ++device.result.tries;
        // tries is 1-based here, so the first try waits tryWaits_[0].
        nanoseconds at = now + tryWaits_[static_cast<std::size_t>(tries - 1)];
        if (tries == settings_.tries) {
            // Tries held back by the rate never cut the device's whole time short.
            at = std::max(at, device.firstSent + nanoseconds{settings_.timePerDevice});
        }
        timers_.push(Timer{at, index, tries});
        return true;
    }

    void settle(std::size_t index, PollStatus status) {
        // Callers reach this only for a device not yet settled, so waiting_ drops exactly once per
        // device.
        Device& device = devices_[index];
        if (device.stage == Stage::InFlight) {
            --inFlight_;
            // Only this device's entry is erased; other devices at the same address stay in
            // flight.
            const auto range = inFlightAt_.equal_range(device.address);
            for (auto it = range.first; it != range.second; ++it) {
                if (it->second == index) {
                    inFlightAt_.erase(it);
                    break;
                }
            }
        }
        device.stage = Stage::Settled;
        device.result.status = status;
        // The request is not sent again.
        std::vector<std::uint8_t>().swap(device.request);
        --waiting_;
        // NameNotResolved, NoReply, Refused, AgentError and BadReply all count as failed.
        ++(status == PollStatus::Answered ? answered_ : failed_);
    }

    DatagramChannel& channel_;
    PollClock& clock_;
    const PollSettings settings_;
    TokenBucket bucket_;
    const std::int32_t firstRequestId_;
    // One receive buffer, large enough for any UDP payload, reused for every datagram and decoded
    // in place.
    std::vector<std::uint8_t> buffer_;
    const std::vector<nanoseconds> tryWaits_;
    std::vector<std::string> names_;

    std::vector<Device> devices_;
    // Devices that have an address and await their first try, in the order setAddress was called.
    std::deque<std::size_t> queued_;
    // Devices whose timer fired with tries left; they may have settled since.
    std::deque<std::size_t> retries_;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    // Maps each address to its devices in flight; several devices may share one address.
    std::unordered_multimap<Endpoint, std::size_t, EndpointHash> inFlightAt_;

    // The first device whose result takeInOrder has not yet handed out.
    std::size_t nextOut_ = 0;
    std::size_t inFlight_ = 0;
    std::size_t asked_ = 0;
    std::size_t answered_ = 0;
    std::size_t failed_ = 0;
    std::size_t waiting_ = 0;
    PollCounters counters_;
};

Poller::Poller(DatagramChannel& channel, PollClock& clock, const PollSettings& settings)
    : engine_(std::make_unique<Engine>(channel, clock, settings)) {}

Poller::~Poller() = default;

std::size_t Poller::addDevice(const std::string& community) { return engine_->addDevice(community); }
void Poller::setAddress(std::size_t device, const Endpoint& address) { engine_->setAddress(device, address); }
void Poller::settleUnresolved(std::size_t device) { engine_->settleUnresolved(device); }
void Poller::run(std::chrono::nanoseconds maxWait) { engine_->run(maxWait); }
bool Poller::finished() const noexcept { return engine_->finished(); }
void Poller::takeInOrder(const std::function<void(std::size_t, const PollResult&)>& sink) {
    engine_->takeInOrder(sink);
}
const PollResult& Poller::result(std::size_t device) const { return engine_->result(device); }
std::int32_t Poller::requestId(std::size_t device) const { return engine_->requestId(device); }
std::size_t Poller::deviceCount() const noexcept { return engine_->deviceCount(); }
const PollCounters& Poller::counters() const noexcept { return engine_->counters(); }
PollProgress Poller::progress() const noexcept { return engine_->progress(); }

}  // namespace quarlin::snmp
