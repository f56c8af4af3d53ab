#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "platform/Java.h"

namespace orvex::sdk {

/// Vibration kinds.
enum class Type_vibreate {
    Vib_Max = 0,
    Vib_Error,
    Vib_Success,
    Vib_Waring,
    Vib_Light,
    Vib_Medium,
    Vib_Heavy,
    Vib_Min
};

/// The calls into the Java plug-in "orvex.plugin.util.GameUtil" (static methods, reached
/// through a new object of that class per call, as the phone does).
struct GameHelperAndroid {
    static void Vibrate(int amply, int lenght);
    static void configAppOpenAd(int typeShow, int showAtOpen, int isShowFirst, int deltaTimeShow,
                                const std::string& aid);
    static bool isOpenAdLoaded();
    static void setAllowShowOpen(bool allow);
    static void showAppOpenAd(bool isShowFirst);
    static void appReview();
    static void showCMP(bool istest);
    static bool checkPackageAppIsPresent(const std::string&) { return false; }
    /// Shares a text (and a link) through the platform's share sheet.
    static void Share(const std::string& body, const std::string& subject, const std::string& url,
                      const std::string& mimeType, bool chooser, const std::string& chooserText);
    /// The app's activity.
    static plat::JavaObject activity();
};

/// The listener through which "orvex.plugin.util.DeviceUtil" answers. Its answers arrive
/// on the plug-in's thread and are handed on as they came.
class DeviceUtilClient final : public plat::JavaProxy {
public:
    using Handler = std::function<void(const std::string&)>;
    explicit DeviceUtilClient(Handler onGetCountryCode);
    /// Makes the plug-in object for this client (needs the shared pointer of itself).
    static std::shared_ptr<DeviceUtilClient> make(Handler onGetCountryCode);

    void getCountryCode(bool isRequestPermission);
    std::string getLanguageCode();
    void getAdsIdentify();
    plat::JavaValue invoke(std::string_view method, const plat::JavaArgs& args) override;
    /// Lets go of the plug-in object (which holds this listener), ending the pair.
    void release();

private:
    plat::JavaObject util();
    plat::JavaObject deviceUtil_;
    std::mutex mutex_;
    Handler handler_;
};

/// The SDK's view of the device: its identity (device id, country, language, advertising
/// id) and the calls into the Java plug-ins: vibration, store pages and links, review,
/// the platform app-open ad and the first-open ad choice.
class GameHelper final : public eng::Component {
public:
    static GameHelper* Instance();
    static constexpr const char* CountryDefault = "default";

    std::string deviceid;
    std::string countryCode;
    std::string languageCode = CountryDefault;
    std::string AdsIdentify;
    bool isAlowShowOpen = true;

    void Vibrate(Type_vibreate type);
    bool rate();
    void gotoStore(const std::string& idapp);
    void gotoLink(const std::string& url);
    void configAppOpenAd(int typeShow, int showat, int isShowFirstOpen, int deltime, const std::string& adid);
    void loadAppOpenAdFull4First();
    bool showAppOpenAdFirst();
    bool isOpenAdLoaded();
    void setFlagAdShowing();
    static bool requestIDFA();
    std::string getlinkStore() const;
    std::string getlinkHttpStore() const;
    void openFanpage(const std::string& pageid);
    bool checkPackageAppIsPresent(const std::string&) const { return false; }
    void pushNotify(int when, const std::string& title, const std::string& msg);

    /// Main thread: the country answer.
    void onCountryCode(const std::string& code);
    /// Main thread: the advertising-id answer.
    void onAdsIdentify(const std::string& id);

    static constexpr const char* kFanpage = "https://www.facebook.com/{0}";

private:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    bool first_ = false;
    std::shared_ptr<DeviceUtilClient> countryClient_, adsClient_;
};

/// A local-notification record.
struct NotifyObject {
    int afterday = 0, hour = 0, minus = 0, second = 0;
    std::string message;
    std::string toJsonData() const;
    /// False when a member is missing or of the wrong kind.
    bool fromJsonData(const std::string& text);
};

}  // namespace orvex::sdk
