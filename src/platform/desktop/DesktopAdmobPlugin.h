#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/Java.h"
#include "platform/desktop/SdkThread.h"

namespace plat {

/// The desktop's AdMob plug-in, `orvex.plugin.myads.adsmob.AdsAdmobMy`: banners,
/// interstitials and rewarded ads as local placeholders (PretendAdScreen), told by
/// device.json's "ads". Each object is independent and calls its listener
/// (`orvex.plugin.myads.adsmob.IFAdsAdmobMy`) back on a thread of its own.
class DesktopAdmobPlugin final : public JavaInstance,
                                 public std::enable_shared_from_this<DesktopAdmobPlugin> {
public:
    static constexpr const char* kClass = "orvex.plugin.myads.adsmob.AdsAdmobMy";

    /// (activity, listener)
    explicit DesktopAdmobPlugin(const JavaArgs& args);
    JavaValue call(std::string_view method, const JavaArgs& args) override;

    /// Scripted refusals: while set, showFull and showGift answer false (tests, tools).
    static inline std::atomic<bool> refuseShows{false};
    /// Objects made so far (tests).
    static inline std::atomic<int> made{0};

    void flush() { thread_.flush(); }
    /// Waits until every live plug-in object has delivered what it posted (tests).
    static void flushAll();

private:
    void callback(std::string method, std::string err = {}, bool withErr = false);
    bool show(bool full);

    std::shared_ptr<JavaProxy> listener_;
    bool initialized_ = false, registered_ = false;
    bool fullLoaded_ = false, giftLoaded_ = false;
    std::string fullUnit_, giftUnit_;  ///< the units loaded, whose script a show follows
    SdkThread thread_;
};

}  // namespace plat
