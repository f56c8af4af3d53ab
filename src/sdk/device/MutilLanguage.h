#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {
class Sprite;
class UiText;
}  // namespace eng

namespace orvex::sdk {

enum class StateCapText { None = 0, FirstCap = 1, FirstCapOnly = 2, AllCap = 3, AllLow = 4 };
/// The kind of label a TextMutil writes; only Text_UI is written.
enum class TypeText { Text_UI = 0, Text_Rich = 1, Text_RichWorld = 2, Text_UI_Label = 3 };

class TextMutil;

/// The localisation manager. There are no text tables: every lookup gives the caller's
/// default text, re-cased as asked.
class MutilLanguage {
public:
    static MutilLanguage& Instance();

    std::map<std::string, std::string> dicStringCurr;
    std::vector<std::string> listCountryChangeFont{"vi", "th", "ja", "ko"};
    std::string languageCode4mutil;
    std::vector<eng::Ref<TextMutil>> listTxt;
    bool isChangeFont = false;

    void initRes();
    void reInitRes();
    void setLang(const std::string& language);

    static std::string getStringWithKey(const std::string& key, int stateCap, int stateFormat,
                                        const std::string& format, const std::string& def);
    static std::string getStringWithKeyNormal(const std::string& /*key*/, const std::string& def) {
        return def;
    }
    static constexpr const char* kKeepMarker = "0d0o";
    /// Puts the default text on a label; the marker text "0d0o" leaves the label as it is.
    static void setText(eng::UiText* label, const std::string& def);
    static void setTextWithKey(eng::UiText* label, const std::string& key, const std::string& def);
    /// Re-cases UTF-8 text by whole characters.
    static std::string recase(std::string_view text, StateCapText state);
    static std::string upper(std::string_view text);
    static std::string lower(std::string_view text);
};

/// A label's localisation: sets the label's text from its key on creation or start.
class TextMutil final : public eng::Component {
public:
    std::string key;
    TypeText typeText = TypeText::Text_UI_Label;
    StateCapText stateCap = StateCapText::None;
    bool isView = false;
    bool setOnStart = true;
    bool setOnAwake = false;
    int stateFormat = 0;
    std::string objectFormat;

    void describe(eng::Fields& f) override;
    bool setText();
    bool setText(const std::string& newKey);

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override { isView = true; }
    void onDisable() override { isView = false; }
    void onDestroy() override;
};

/// Converts between language and country codes.
struct CountryCodeUtil {
    static std::string convertToCountryCode(const std::string& code);
    static std::string getLanguageCodeFromCountryCode(const std::string& country);
};

/// Flag images by country code.
class FlagManager {
public:
    static FlagManager& Instance();
    std::vector<std::string> listFlagSuport;
    bool hasFlag(const std::string& country) const;
    std::string getRanDomFlagSuport() const;
    std::shared_ptr<eng::Sprite> getFlagSprite(const std::string& country, const std::string& def) const;
};

/// Text-table records that nothing reads.
struct ItemStringCountry {
    std::string key, value;
};
struct ListStringCountry {
    std::vector<ItemStringCountry> list;
};

}  // namespace orvex::sdk
