/*
 * Resolves host names on a pool of worker threads so callers never block on a lookup. lookUp
 * queues a question tagged with the caller's ticket. A worker pops it under the shared mutex,
 * resolves it with the mutex released, and pushes an answer carrying the same ticket. takeAnswers
 * hands over every answer gathered so far. The outstanding count covers questions that are queued,
 * being resolved, or answered but not yet taken. Destruction drops questions still queued and
 * joins the workers.
 */
#include <quarlin/snmp/polling/NameResolver.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/NonBlockingSockets.h"

namespace quarlin::snmp {

class NameResolver::Pool {
public:
    explicit Pool(std::size_t threads) {
        // A thread count of 0 still starts one worker, so queued questions are always served.
        for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
            workers_.emplace_back([this] { work(); });
        }
    }

    ~Pool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            // Discarded questions will never produce answers, so they leave the outstanding count
            // here.
            outstanding_ -= queue_.size();
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void lookUp(std::size_t ticket, const std::string& name, std::uint16_t port) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(Question{ticket, name, port});
            ++outstanding_;
        }
        wake_.notify_one();
    }

    std::vector<Answer> takeAnswers() {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Answer> taken;
        taken.swap(answers_);
        // Answers stay counted as outstanding until they are taken, not when a worker finishes.
        outstanding_ -= taken.size();
        return taken;
    }

    std::size_t outstanding() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return outstanding_;
    }

private:
    struct Question {
        std::size_t ticket;
        std::string name;
        std::uint16_t port;
    };

    void work() {
        for (;;) {
            Question question;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The predicate guards against spurious wake-ups and against a notify that arrived
                // before this worker waited.
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Stopping wins over queued work; the destructor has already cleared the queue.
                if (stopping_) {
                    return;
                }
                question = std::move(queue_.front());
                queue_.pop_front();
            }
            // A failed lookup still returns an answer with the ticket and a default endpoint, so
            // the caller can settle that ticket.
            Answer answer;
            answer.ticket = question.ticket;
            platform::IpEndpoint found;
            if (platform::lookUpHost(question.name.c_str(), found)) {
                Endpoint endpoint;
                endpoint.family = found.ipv6 ? Endpoint::Family::Ipv6 : Endpoint::Family::Ipv4;
                std::memcpy(endpoint.octets.data(), found.octets, sizeof found.octets);
                // The lookup gives only an address, so the port comes from the question.
                endpoint.port = question.port;
                answer.endpoint = endpoint;
            }
            // The lock is taken only to publish, so lookups on other workers run in parallel.
            const std::lock_guard<std::mutex> lock(mutex_);
            answers_.push_back(answer);
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Question> queue_;
    std::vector<Answer> answers_;
    std::size_t outstanding_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

NameResolver::NameResolver(std::size_t threads) : pool_(std::make_unique<Pool>(threads)) {}

NameResolver::~NameResolver() = default;

void NameResolver::lookUp(std::size_t ticket, const std::string& name, std::uint16_t port) {
    pool_->lookUp(ticket, name, port);
}

std::vector<NameResolver::Answer> NameResolver::takeAnswers() { return pool_->takeAnswers(); }

std::size_t NameResolver::outstanding() const { return pool_->outstanding(); }

}  // namespace quarlin::snmp
