/*
 * Gives labels their text, re-cases UTF-8 by character, converts between language and country
 * codes, and finds flag images. A TextMutil enters the manager's list when it starts and leaves it
 * when destroyed, so setLang can walk the list and have the labels set their text again. Re-casing
 * runs through mapChars, which decodes a character, maps it with toUpper or toLower and encodes it
 * again. The manager and the flag list are made on first use and kept in one app-state service.
 */
#include "sdk/device/MutilLanguage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiGraphic.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"

namespace eng {
// Names stand at the index of their enum value, so a new value needs its name at the same position
// and a higher count. The same holds for TypeText below.
template <>
struct EnumNames<orvex::sdk::StateCapText> {
    static constexpr const char* const names[] = {"None", "FirstCap", "FirstCapOnly", "AllCap", "AllLow"};
    static constexpr int count = 5;
};
template <>
struct EnumNames<orvex::sdk::TypeText> {
    static constexpr const char* const names[] = {"Text_UI", "Text_Rich", "Text_RichWorld", "Text_UI_Label"};
    static constexpr int count = 4;
};
}  // namespace eng

namespace orvex::sdk {
namespace {

struct LangState : eng::Service {
    std::unique_ptr<MutilLanguage> manager;
    // Guards the making of flags only, not later reads or changes of its list.
    std::mutex flagLock;
    std::unique_ptr<FlagManager> flags;
};

LangState& state() {
    return Drevak::appState<LangState>();
}

// --- UTF-8 by character ------------------------------------------------------------------

/// Reads one character; an invalid byte is returned as itself with `valid` false, so that
/// it passes through unchanged.
char32_t decode(std::string_view s, size_t& i, bool& valid) {
    auto b = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces: 0xC6 gives 1, 0xE1 gives 2,
    // and a stray continuation byte such as 0x80 gives -1.
    int n = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
    // A sequence cut off by the end of the text is invalid too, which keeps the loop below inside
    // the string.
    valid = n >= 0 && i + size_t(n) < s.size();
    if (n == 0) {
        ++i;
        return b;
    }
    if (!valid) {
        ++i;
        return b;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for n of 1, 2 or 3. For
    // the bytes C6 B0, 0xC6 leaves 6, and (6 << 6) | 0x30 is 0x1B0, the letter ư.
    char32_t c = b & (0x3f >> n);
    for (int k = 1; k <= n; ++k) {
        auto cb = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cb & 0xc0) != 0x80) {
            valid = false;
            // Steps over the lead byte alone, so the byte that broke the sequence is read again as
            // a possible start.
            ++i;
            return b;
        }
        c = (c << 6) | (cb & 0x3f);
    }
    i += size_t(n) + 1;
    return c;
}

// Appends c in the shortest UTF-8 form that holds it, one to four bytes.
void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

/// Case pairs of the scripts the game's players use: Latin (with the extended and
/// Vietnamese letters), Greek and Cyrillic.
char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xe0 && c <= 0xfe && c != 0xf7)) return c - 32;
    if (c == 0xff) return 0x178;
    // From here capitals and small letters alternate, so the partner is one away. The code points
    // left out have no such neighbour as partner, for example the dotted and dotless i at 0x130
    // and 0x131.
    if (c >= 0x100 && c <= 0x17f && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17f) {
        // Parity flips in these two stretches: 0x101 (odd) maps to 0x100, but 0x13A (even) maps to
        // 0x139.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c == 0x1b0) return 0x1af;  // ư
    if (c == 0x1a1) return 0x1a0;  // ơ
    // Covers the Vietnamese letters with tone marks: ạ at 0x1EA1 becomes 0x1EA0. The stretch
    // 0x1E96 to 0x1E9F does not follow the pairing and stays as it is.
    if (c >= 0x1e00 && c <= 0x1eff && c % 2 == 1 && !(c >= 0x1e96 && c <= 0x1e9f)) return c - 1;
    // The final sigma 0x3C2 is left out because 32 below it lies 0x3A2, which is no letter.
    if (c >= 0x3b1 && c <= 0x3c9 && c != 0x3c2) return c - 32;
    if (c >= 0x430 && c <= 0x44f) return c - 32;
    // This Cyrillic block lies 80 above its capitals, not 32: ё at 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45f) return c - 80;
    return c;
}

// Mirrors toUpper range by range; a pair added to one needs adding to the other, or text will not
// change case both ways.
char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xc0 && c <= 0xde && c != 0xd7) return c + 32;
    // Must come before the range test below, where 0x178 counts as an even capital and would
    // become 0x179.
    if (c == 0x178) return 0xff;
    if (c >= 0x100 && c <= 0x17f && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17f) {
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e);
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c == 0x1af) return 0x1b0;
    if (c == 0x1a0) return 0x1a1;
    if (c >= 0x1e00 && c <= 0x1eff && c % 2 == 0 && !(c >= 0x1e96 && c <= 0x1e9f)) return c + 1;
    if (c >= 0x391 && c <= 0x3a9 && c != 0x3a2) return c + 32;
    if (c >= 0x410 && c <= 0x42f) return c + 32;
    if (c >= 0x400 && c <= 0x40f) return c + 80;
    return c;
}

/// Maps characters [from, to) of the text (counted in characters) through fn.
std::string mapChars(std::string_view s, size_t from, size_t to, char32_t (*fn)(char32_t)) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0, index = 0;
    while (i < s.size()) {
        size_t startByte = i;
        bool valid = true;
        char32_t c = decode(s, i, valid);
        if (!valid) {
            // An invalid byte is copied raw but still counts as one character for from and to.
            out.append(s.substr(startByte, i - startByte));
        } else {
            encode(index >= from && index < to ? fn(c) : c, out);
        }
        ++index;
    }
    return out;
}

// Searched from the top by getLanguageCodeFromCountryCode, and the first match wins, so order
// decides for a country with several languages: CH gives "de" because de-CH stands before fr-CH.
// Repeated entries do not change an answer.
constexpr const char* kLocales[] = {
    "af-ZA", "ar-AE", "ar-BH", "ar-DZ", "ar-EG", "ar-IQ", "ar-JO",  "ar-KW", "ar-LB",  "ar-LY", "ar-MA",
    "ar-OM", "ar-QA", "ar-SA", "ar-SY", "ar-TN", "ar-YE", "az-AZ",  "az-AZ", "be-BY",  "bg-BG", "bs-BA",
    "ca-ES", "cs-CZ", "cy-GB", "da-DK", "de-AT", "de-CH", "de-DE",  "de-LI", "de-LU",  "dv-MV", "el-GR",
    "en-AU", "en-BZ", "en-CA", "en-CB", "en-GB", "en-IE", "en-JM",  "en-NZ", "en-PH",  "en-TT", "en-US",
    "en-ZA", "en-ZW", "es-AR", "es-BO", "es-CL", "es-CO", "es-CR",  "es-DO", "es-EC",  "es-ES", "es-ES",
    "es-GT", "es-HN", "es-MX", "es-NI", "es-PA", "es-PE", "es-PR",  "es-PY", "es-SV",  "es-UY", "es-VE",
    "et-EE", "eu-ES", "fa-IR", "fi-FI", "fo-FO", "fr-BE", "fr-CA",  "fr-CH", "fr-FR",  "fr-LU", "fr-MC",
    "gl-ES", "gu-IN", "he-IL", "hi-IN", "hr-BA", "hr-HR", "hu-HU",  "hy-AM", "id-ID",  "is-IS", "it-CH",
    "it-IT", "ja-JP", "ka-GE", "kk-KZ", "kn-IN", "ko-KR", "kok-IN", "ky-KG", "lt-LT",  "lv-LV", "mi-NZ",
    "mk-MK", "mn-MN", "mr-IN", "ms-BN", "ms-MY", "mt-MT", "nb-NO",  "nl-BE", "nl-NL",  "nn-NO", "ns-ZA",
    "pa-IN", "pl-PL", "ps-AR", "pt-BR", "pt-PT", "qu-BO", "qu-EC",  "qu-PE", "ro-RO",  "ru-RU", "sa-IN",
    "se-FI", "se-FI", "se-FI", "se-NO", "se-NO", "se-NO", "se-SE",  "se-SE", "se-SE",  "sk-SK", "sl-SI",
    "sq-AL", "sr-BA", "sr-BA", "sr-SP", "sr-SP", "sv-FI", "sv-SE",  "sw-KE", "syr-SY", "ta-IN", "te-IN",
    "th-TH", "tl-PH", "tn-ZA", "tr-TR", "tt-RU", "uk-UA", "ur-PK",  "uz-UZ", "uz-UZ",  "vi-VN", "xh-ZA",
    "zh-CN", "zh-HK", "zh-MO", "zh-SG", "zh-TW", "zu-ZA"};

std::string asciiLower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::string MutilLanguage::upper(std::string_view text) {
    return mapChars(text, 0, std::string_view::npos, &toUpper);
}
std::string MutilLanguage::lower(std::string_view text) {
    return mapChars(text, 0, std::string_view::npos, &toLower);
}

// FirstCap leaves the rest of the text alone while FirstCapOnly lowers it: "hELLO" becomes "HELLO"
// with the first and "Hello" with the second. None and numbers outside the enum return the text
// unchanged, which matters because getStringWithKey casts a plain int.
std::string MutilLanguage::recase(std::string_view d, StateCapText state) {
    switch (state) {
        case StateCapText::FirstCap:
            return mapChars(d, 0, 1, &toUpper);
        case StateCapText::FirstCapOnly: {
            std::string first = mapChars(d, 0, 1, &toUpper);
            return mapChars(first, 1, std::string_view::npos, &toLower);
        }
        case StateCapText::AllCap:
            return upper(d);
        case StateCapText::AllLow:
            return lower(d);
        default:
            return std::string(d);
    }
}

MutilLanguage& MutilLanguage::Instance() {
    auto& s = state();
    if (!s.manager) s.manager = std::make_unique<MutilLanguage>();
    return *s.manager;
}

void MutilLanguage::initRes() {
    eng::log::debug("orvkit: mutil lang initRes 0");
}
void MutilLanguage::reInitRes() {
    eng::log::debug("orvkit: mutil lang reInitRes 0");
}

// Saves the choice under "mem_set_lang", then refreshes the labels in listTxt, skipping references
// whose label is gone. A label that has not started yet is not in the list and is not refreshed
// here.
void MutilLanguage::setLang(const std::string& language) {
    PlayerPrefsBase::Instance().setString("mem_set_lang", language);
    initRes();
    for (auto& t : listTxt)
        if (t) t->setText();
}

std::string MutilLanguage::getStringWithKey(const std::string&, int stateCap, int, const std::string&,
                                            const std::string& def) {
    // Only def and stateCap shape the answer; the key and both format arguments are ignored.
    return recase(def, StateCapText(stateCap));
}

void MutilLanguage::setText(eng::UiText* label, const std::string& def) {
    if (!label || def == kKeepMarker) return;
    label->text = def;
}

void MutilLanguage::setTextWithKey(eng::UiText* label, const std::string& key, const std::string& def) {
    // No re-casing happens on this path, and a def equal to kKeepMarker still leaves the label
    // untouched.
    setText(label, getStringWithKeyNormal(key, def));
}

// --- TextMutil ---------------------------------------------------------------------------

void TextMutil::describe(eng::Fields& f) {
    f("key", key);
    f("typeText", typeText);
    f("stateCap", stateCap);
    f("setOnStart", setOnStart);
    f("setOnAwake", setOnAwake);
    f("stateFormat", stateFormat);
    f("objectFormat", objectFormat);
}

void TextMutil::onCreate() {
    if (setOnAwake) setText();
}

void TextMutil::onStart() {
    auto& m = MutilLanguage::Instance();
    if (setOnStart) setText();
    // Listed even when setOnStart is false, so that a later setLang still reaches this label.
    m.listTxt.emplace_back(this);
}

void TextMutil::onDestroy() {
    auto& list = MutilLanguage::Instance().listTxt;
    // Also drops references that have become empty; testing !r first keeps them from being
    // compared.
    std::erase_if(list, [this](const eng::Ref<TextMutil>& r) { return !r || r.get() == this; });
}

// The new key is kept even when the call returns false, so a later refresh uses it.
bool TextMutil::setText(const std::string& newKey) {
    key = newKey;
    return setText();
}

bool TextMutil::setText() {
    if (key.empty()) return false;
    // Other kinds report true without a write, so true does not prove that the label changed. The
    // default kind is Text_UI_Label, so typeText must be set to Text_UI before text is written.
    if (typeText != TypeText::Text_UI) return true;
    auto* label = object().get<eng::UiText>();
    if (!label) return false;
    label->text = MutilLanguage::getStringWithKey(key, int(stateCap), stateFormat, objectFormat, "");
    return true;
}

// --- Codes -------------------------------------------------------------------------------

std::string CountryCodeUtil::convertToCountryCode(const std::string& code) {
    // Lower-casing first lets "VI" match and become "vn". The table compares whole codes, and one
    // it does not list comes back in lower case: "US" gives "us".
    std::string c = asciiLower(code);
    static const std::pair<const char*, const char*> kSwaps[] = {{"vi", "vn"}, {"sq", "al"},     {"ca", "ad"},
                                                                 {"hy", "am"}, {"ar", "ae"},     {"ps", "af"},
                                                                 {"fa", "af"}, {"zh-hans", "cn"}};
    for (auto& [from, to] : kSwaps)
        if (c == from) return to;
    return c;
}

std::string CountryCodeUtil::getLanguageCodeFromCountryCode(const std::string& country) {
    if (country.empty()) return "default";
    std::string C = country;
    // Upper case confines the match to the country half of an entry, since the language half is in
    // lower case.
    std::transform(C.begin(), C.end(), C.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (const char* entry : kLocales) {
        std::string_view e(entry);
        if (e.find(C) != std::string_view::npos) {
            // Cuts at the hyphen, not after two letters, because some languages have three:
            // "kok-IN" holds "kok".
            std::string answer(e.substr(0, e.find('-')));
            eng::log::debug("orvkit: getLanguageCodeFromCountryCode countryCode={}, re={}", country, answer);
            return answer;
        }
    }
    return "default";
}

// --- Flags -------------------------------------------------------------------------------

FlagManager& FlagManager::Instance() {
    auto& s = state();
    // Makes concurrent first calls build one manager, with its list filled before a reference is
    // handed out.
    std::lock_guard lock(s.flagLock);
    if (!s.flags) {
        s.flags = std::make_unique<FlagManager>();
        s.flags->listFlagSuport = {"us"};
    }
    return *s.flags;
}

// The match is exact and case-sensitive: with the starting list "us" is found and "US" is not.
bool FlagManager::hasFlag(const std::string& country) const {
    if (country.empty()) return false;
    return std::find(listFlagSuport.begin(), listFlagSuport.end(), country) != listFlagSuport.end();
}

std::string FlagManager::getRanDomFlagSuport() const {
    // Needed before the last line, where size() - 1 would wrap around on an empty list.
    if (listFlagSuport.empty()) return {};
    eng::World* w = eng::World::current();
    // Without a world there is no random source and the first entry is used. The clamp below keeps
    // the index inside the list.
    size_t i = w ? size_t(w->random().range(0, int(listFlagSuport.size()))) : 0;
    return listFlagSuport[std::min(i, listFlagSuport.size() - 1)];
}

// Tries the country's image, then def's, and gives null when neither loads. The country is not
// checked against listFlagSuport, and the load errors are dropped.
std::shared_ptr<eng::Sprite> FlagManager::getFlagSprite(const std::string& country,
                                                        const std::string& def) const {
    std::string error;
    if (auto s = eng::Sprite::load("Flags/" + country, error)) return s;
    if (auto s = eng::Sprite::load("Flags/" + def, error)) return s;
    return nullptr;
}

}  // namespace orvex::sdk
