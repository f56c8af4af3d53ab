#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace orvex::sdk {

/// One queued action with the delay it waits before running.
struct AdsCBPro {
    std::function<void()> cb;
    int64_t timeDelay = 0;  ///< milliseconds; 0 runs at the next drain
    int64_t tAddCb = 0;     ///< wall-clock milliseconds when posted
};

/// The main-loop queue for ad callbacks. Ad SDKs and plug-ins answer on their own
/// threads; they post here, and the queue runs each action on the main thread in its
/// frame step, after its delay. One list and one lock serve the whole process.
class AdsProcessCB final : public eng::Component {
public:
    /// Whether a queue component is registered.
    static bool Exists();
    /// The registered queue. Throws std::runtime_error when the scene has none, so that
    /// posting without the queue fails loudly.
    static AdsProcessCB& Instance();

    /// Posts an action to run at the next drain. Safe from any thread.
    void Enqueue(std::function<void()> action);
    /// Posts an action to run at the first drain `seconds` after now. Safe from any thread.
    void Enqueue(std::function<void()> action, float seconds);

    /// Entries waiting, for tests and diagnostics.
    static size_t pending();

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void drain();

    static std::atomic<AdsProcessCB*> _instance;
    static std::mutex queueLock;
    static std::vector<AdsCBPro> _executionQueue;
    int64_t tcurr = 0;
};

}  // namespace orvex::sdk
