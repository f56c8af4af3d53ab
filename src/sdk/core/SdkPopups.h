#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class UiImage;
class UiText;
class UiButton;
}  // namespace eng

namespace orvex::sdk {

/// The splash: a bar that fills over the splash time, 0 to 90 % over its first 60 % and
/// the rest over the remainder, optionally sped up once the remote configuration came.
class SplashLoadingCtr final : public eng::Component {
public:
    eng::Ref<eng::UiImage> imgFill;      ///< filled image of the bar
    eng::Ref<eng::UiText> txtFill;       ///< percent text
    eng::Ref<eng::SceneObject> bgiOS;    ///< filler background behind a narrow logo
    eng::Ref<eng::UiImage> logoAndroid;  ///< the logo
    int isWaitConfig = 0;
    float toTimeWait = 4;  ///< T, seconds
    float minWait = 3;
    int stateGetCf = 0;  ///< 0 waiting, 1 configuration arrived, 2 sped up
    float timestep1 = 0;
    float timeRun = 0;
    float kTime = 1;

    static constexpr float kShortest = 3;  ///< no splash is shorter, seconds

    void describe(eng::Fields& f) override;
    void showLoading(float time, int isWaitCondition, float minwait);
    void onGetConfig() { stateGetCf = 1; }
    /// The bar's fill for a run time within a splash of total time T.
    static float fillAt(float timeRun, float T);

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    bool running_ = false;
};

/// The update prompt: a title, a description, an update button and a close button that
/// a status-2 prompt lacks.
class UpdateGameController final : public eng::Component {
public:
    eng::Ref<eng::UiText> txtTitle, txtDes;
    eng::Ref<eng::SceneObject> btClose;
    eng::Ref<eng::UiButton> btUpdate;  ///< runs onClickUpdate; btClose's button runs onclickClose
    int statusUpdate = 0;
    std::string gameidUpdate, linkUpdate;

    void describe(eng::Fields& f) override;
    void showUpdate(int verup, int status, const std::string& gameid, const std::string& link,
                    const std::string& title, const std::string& des);
    void onClickUpdate();
    void onclickClose();

private:
    void onCreate() override;
};

/// A warning that the game cannot reach its server.
class PopupNoConnectionCtr final : public eng::Component {
public:
    eng::Ref<eng::UiText> title, msgtxt;
    eng::Ref<eng::UiButton> btOk;  ///< hides the popup

    static constexpr const char* kDefaultTitle = "Warning!";
    static constexpr const char* kDefaultMessage =
        "Can't load new levels from server. Please check the connection and try again";

    void describe(eng::Fields& f) override;
    void show(const std::string& title, const std::string& msg);

private:
    void onCreate() override;
};

}  // namespace orvex::sdk
