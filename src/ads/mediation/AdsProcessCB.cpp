#include "ads/mediation/AdsProcessCB.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "ads/mediation/AdsTime.h"
#include "engine/core/Log.h"

namespace orvex::sdk {

std::atomic<AdsProcessCB*> AdsProcessCB::_instance{nullptr};
std::mutex AdsProcessCB::queueLock;
std::vector<AdsCBPro> AdsProcessCB::_executionQueue;

bool AdsProcessCB::Exists() {
    return _instance.load() != nullptr;
}

AdsProcessCB& AdsProcessCB::Instance() {
    AdsProcessCB* q = _instance.load();
    if (!q) throw std::runtime_error("AdsProcessCB: the ad callback queue object is missing from the scene");
    return *q;
}

size_t AdsProcessCB::pending() {
    std::lock_guard lock(queueLock);
    return _executionQueue.size();
}

void AdsProcessCB::onCreate() {
    AdsProcessCB* none = nullptr;
    _instance.compare_exchange_strong(none, this);
}

void AdsProcessCB::onDestroy() {
    AdsProcessCB* self = this;
    if (_instance.compare_exchange_strong(self, nullptr)) {
        // What the scene posted must not run against the next launch's objects.
        std::lock_guard lock(queueLock);
        _executionQueue.clear();
    }
}

void AdsProcessCB::Enqueue(std::function<void()> action) {
    std::lock_guard lock(queueLock);
    _executionQueue.push_back(AdsCBPro{std::move(action), 0, 0});
}

void AdsProcessCB::Enqueue(std::function<void()> action, float seconds) {
    AdsCBPro entry{std::move(action), secondsToMillis(seconds), adsNowMillis()};
    std::lock_guard lock(queueLock);
    _executionQueue.push_back(std::move(entry));
}

void AdsProcessCB::onFrame() {
    drain();
}

void AdsProcessCB::drain() {
    {
        std::lock_guard lock(queueLock);
        if (_executionQueue.empty()) return;
        tcurr = adsNowMillis();
    }
    // Walk by index, reading the length afresh: entries posted by an action are seen by
    // this walk, and a delayed entry that is not due does not hold back those behind it.
    size_t i = 0;
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(queueLock);
            bool found = false;
            while (i < _executionQueue.size()) {
                AdsCBPro& e = _executionQueue[i];
                if (e.timeDelay != 0 && tcurr - e.tAddCb < e.timeDelay) {
                    ++i;
                    continue;
                }
                action = std::move(e.cb);
                _executionQueue.erase(_executionQueue.begin() + std::ptrdiff_t(i));
                found = true;
                break;
            }
            if (!found) return;
        }
        // The action runs outside the lock, so that it may post again.
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            // The failed entry is gone; the ones behind it run in later drains.
            eng::log::error("AdsProcessCB: a queued action failed: {}", e.what());
            return;
        }
    }
}

}  // namespace orvex::sdk
