// Cross-promotion: the promotion list from remote configuration, the rotating choice of
// the promoted game, promo clicks and the icon pre-download.
#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/SdkUtil.h"
#include "platform/OpenUrl.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"
#include "sdk/promo/ImageLink.h"

namespace orvex::sdk {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kClickMemoryMillis = 86'400'000;  // a click is remembered for a day
constexpr size_t kShortestList = 10;                // a stored text this short is no list
// A stored next-game id shorter than this counts as none, and getGamePromo then takes the first
// game not yet clicked.
constexpr size_t kShortestPointer = 5;
// A link must be longer than this to be opened; otherwise openGame goes to the store by package
// id.
constexpr size_t kShortestLink = 10;

PlayerPrefsBase& prefs() {
    return PlayerPrefsBase::Instance();
}

/// One entry of the promo click list: "pkg,millis".
struct Click {
    std::string pkg;
    int64_t at = 0;
};

// Reads an entry such as "com.a.b,1700000000000". The time must be a whole integer with nothing
// after it. Empty entries are turned down too, which matters because onClickPromoGame puts a ";"
// before each click, the first included.
std::optional<Click> readClick(const std::string& entry) {
    auto parts = splitText(entry, ',');
    if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
    Click c{parts[0], 0};
    auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), c.at);
    if (ec != std::errc() || p != parts[1].data() + parts[1].size()) return std::nullopt;
    return c;
}

// All six members must be present as strings, or the game is refused. The callers differ in what
// follows: storedGames skips such a game, parserPromo throws.
std::optional<PromoGameOb> readGame(const Json& g) {
    if (!g.is_object()) return std::nullopt;
    PromoGameOb o;
    auto text = [&](const char* k, std::string& out) {
        auto it = g.find(k);
        if (it == g.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::string icon;
    if (!text("name", o.name) || !text("pkg", o.pkg) || !text("appid", o.appid) || !text("icon", icon) ||
        !text("link", o.link) || !text("des", o.des))
        return std::nullopt;
    o.setImg(icon);
    return o;
}

/// The stored promotion list; nothing when it is missing, short or does not decode.
/// Elements that are not well-formed games are skipped.
std::optional<std::vector<PromoGameOb>> storedGames() {
    std::string text = prefs().getString("cf_game_promo", "");
    if (text.size() <= kShortestList) return std::nullopt;
    // With exceptions turned off, a broken text comes back as a discarded value, which the next
    // line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("games");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    std::vector<PromoGameOb> games;
    for (auto& g : *it)
        if (auto o = readGame(g)) games.push_back(std::move(*o));
    // May be an empty list, which is not the same as nothing: parserPromo then still finds a
    // stored list, only with no known packages in it.
    return games;
}

// The icon text lists one address or several joined by ","; the joined text is no address,
// so the first one stands for the game in the cache and in downloads.
std::string firstIcon(const PromoGameOb& g) {
    return g.getImg(0);
}

bool iconCached(const PromoGameOb& g) {
    ImageLink* images = ImageLink::current();
    std::string url = firstIcon(g);
    if (!images || url.empty()) return false;
    // With the error_code form, a path that cannot be examined counts as not cached and does not
    // throw.
    std::error_code ec;
    return std::filesystem::exists(images->cacheFile(url), ec);
}

// Prefers the link and falls back to the store page of the package. Without a GameHelper both go
// straight to the platform's URL opener.
void openGame(const std::string& link, const std::string& pkg) {
    GameHelper* g = GameHelper::Instance();
    if (link.size() > kShortestLink) {
        if (g)
            g->gotoLink(link);
        else
            plat::openUrl(link);
    } else if (g) {
        g->gotoStore(pkg);
    } else {
        plat::openUrl("market://details?id=" + pkg);
    }
}

}  // namespace

// Whole package ids are compared, entry by entry: a test for the id anywhere in the text
// would take "com.a.b" for clicked once "com.a.bc" was.
bool FIRhelper::isPromoClicked(const std::string& clickList, const std::string& pkg) {
    // An empty id is not treated as clicked. Age plays no part in this test: an old click counts
    // until checkOvertimePromoClick removes it.
    if (pkg.empty()) return false;
    for (auto& entry : splitText(clickList, ';'))
        if (auto c = readClick(entry); c && c->pkg == pkg) return true;
    return false;
}

void FIRhelper::checkOvertimePromoClick() {
    std::string list = prefs().getString("mem_game_promo_click", "");
    int64_t now = SdkUtil::systemCurrentMiliseconds();
    bool expired = false;
    std::vector<std::string> kept;
    for (auto& entry : splitText(list, ';')) {
        auto c = readClick(entry);
        if (!c) continue;
        // A click exactly 86,400,000 ms old is still kept; one millisecond more and it goes.
        if (now - c->at > kClickMemoryMillis) {
            expired = true;
            continue;
        }
        kept.push_back(entry);
    }
    // The list is written only when a click has expired, so unreadable entries, left out of
    // `kept`, stay stored until then.
    if (!expired) return;
    std::string joined;
    for (auto& e : kept)
        joined += (joined.empty() ? "" : ";") + e;
    prefs().setString("mem_game_promo_click", joined);
}

// Takes the remote list, throwing on a malformed one, and stores it only when it brings a new
// package. A game that lacks a member throws before the new list is written, so the stored one is
// not replaced by half a list.
void FIRhelper::parserPromo(const std::string& text) {
    eng::log::debug("orvkit: cf_game_promo");
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw std::runtime_error("cf_game_promo_android: expected a JSON object");
    // Handled before "games" is checked, so the clearing holds even if the list then turns out
    // malformed. The click memory is left alone.
    if (auto clear = j.find("clear"); clear != j.end()) {
        if (!clear->is_number())
            throw std::runtime_error("cf_game_promo_android: \"clear\" must be a number");
        if (clear->get<double>() == 1) {
            gamePromoCurr.reset();
            prefs().setString("cf_game_promo", "");
            prefs().setString("mem_game_will_promo", "");
        }
    }
    auto games = j.find("games");
    if (games == j.end() || !games->is_array())
        throw std::runtime_error("cf_game_promo_android: \"games\" must be a list");
    std::vector<PromoGameOb> remote;
    for (auto& g : *games) {
        auto o = readGame(g);
        if (!o) throw std::runtime_error("cf_game_promo_android: a game lacks a text member");
        remote.push_back(std::move(*o));
    }
    auto stored = storedGames();
    // After a clear nothing is stored, so the list that came with it counts as new.
    bool isNew = !stored;
    if (stored) {
        std::set<std::string> known;
        for (auto& g : *stored)
            known.insert(g.pkg);
        // Only an unknown package makes the list new. With a and b stored, a remote list of a and
        // c replaces it, while a alone, or a and b with other links, changes nothing.
        for (auto& g : remote)
            isNew |= !known.count(g.pkg);
    }
    if (!isNew) return;
    Json out;
    Json list = Json::array();
    for (auto& g : remote)
        list.push_back(Json{{"name", g.name},
                            {"pkg", g.pkg},
                            {"appid", g.appid},
                            {"icon", g.icons},
                            {"link", g.link},
                            {"des", g.des}});
    out["games"] = std::move(list);
    // By default dump throws on invalid UTF-8; this handler writes a replacement character
    // instead.
    prefs().setString("cf_game_promo", out.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Must precede the call below, which would otherwise return the game chosen from the old list.
    gamePromoCurr.reset();
    getGamePromo();
}

// Returns the current game, choosing one if there is none. gamePromoCurr owns the result, so the
// pointer is good only until the next choice or clear.
PromoGameOb* FIRhelper::getGamePromo() {
    auto* sdk = SDKManager::Instance();
    // Tested before the current game, so a choice made earlier is held back as well. Without an
    // SDKManager nothing is held back.
    if (sdk && !sdk->passReviewGame()) return nullptr;
    if (gamePromoCurr) return gamePromoCurr.get();
    auto games = storedGames();
    if (!games) {
        gamePromoCurr.reset();
        return nullptr;
    }
    std::string clicks = prefs().getString("mem_game_promo_click", "");
    std::string pointer = prefs().getString("mem_game_will_promo", "");
    const PromoGameOb* fallback = nullptr;
    size_t n = games->size();
    for (size_t i = 0; i < n; ++i) {
        const PromoGameOb& g = (*games)[i];
        if (isPromoClicked(clicks, g.pkg)) continue;
        // Without a usable pointer the first unclicked game matches; otherwise only the game it
        // names.
        if (pointer.size() < kShortestPointer || g.pkg == pointer) {
            gamePromoCurr = std::make_unique<PromoGameOb>(g);
            if (n > 1) {
                // Stores the unclicked game after this one for the next choice, wrapping round the
                // end. With A, B, C in the list, B chosen and C clicked, k=1 skips C and k=2
                // stores A. At k=n the search is back at the chosen game, which is unclicked, so
                // something is always found.
                for (size_t k = 1; k <= n; ++k) {
                    const PromoGameOb& next = (*games)[(i + k) % n];
                    if (!isPromoClicked(clicks, next.pkg)) {
                        prefs().setString("mem_game_will_promo", next.pkg);
                        break;
                    }
                }
            }
            return gamePromoCurr.get();
        }
        // Used when the pointer names a game that was clicked or is no longer listed; the pointer
        // then stays as it is.
        if (!fallback) fallback = &g;
    }
    if (fallback) gamePromoCurr = std::make_unique<PromoGameOb>(*fallback);
    // Null when every game in the list has been clicked or the list is empty.
    return gamePromoCurr.get();
}

// Destroys the current game first, so pointers from earlier getGamePromo calls must not be used
// afterwards.
PromoGameOb* FIRhelper::nextGamePromo() {
    gamePromoCurr.reset();
    return getGamePromo();
}

// Looks first for an unclicked game with a cached icon, then for one with a cached icon whether
// clicked or not. The caller owns the copy; the current game and the rotation are untouched.
std::unique_ptr<PromoGameOb> FIRhelper::getGameHasIcon() {
    auto games = storedGames();
    if (!games) return nullptr;
    std::string clicks = prefs().getString("mem_game_promo_click", "");
    for (auto& g : *games)
        if (!isPromoClicked(clicks, g.pkg) && iconCached(g)) return std::make_unique<PromoGameOb>(g);
    for (auto& g : *games)
        if (iconCached(g)) return std::make_unique<PromoGameOb>(g);
    return nullptr;
}

void FIRhelper::onClickPromoGame(const PromoGameOb* game) {
    if (!game) return;
    // The game may be the current one, which a new choice replaces: keep what is needed.
    std::string name = game->name, pkg = game->pkg, link = game->link;
    std::string clicks = prefs().getString("mem_game_promo_click", "");
    // Stored before the next choice is made, so that getGamePromo already passes over this game.
    prefs().setString("mem_game_promo_click",
                      clicks + ";" + pkg + "," + std::to_string(SdkUtil::systemCurrentMiliseconds()));
    logEvent("click_promo");
    // A click on a game other than the current one, for instance from a list, leaves the current
    // one in place.
    if (!gamePromoCurr || name == gamePromoCurr->name) nextGamePromo();
    openGame(link, pkg);
}

void FIRhelper::downLoadIconPromoGame() {
    ImageLink* images = ImageLink::current();
    auto games = storedGames();
    if (!images || !games) return;
    for (auto& g : *games) {
        std::string url = firstIcon(g);
        // Only icons not yet cached are requested, so repeated calls do not load the cached ones
        // again.
        if (!url.empty() && !iconCached(g)) images->loadImageTexture(url, 100, 100);
    }
}

std::vector<PromoGameOb> FIRhelper::getListGamePromo(int num) {
    std::vector<PromoGameOb> result;
    auto* sdk = SDKManager::Instance();
    if (sdk && !sdk->passReviewGame()) return result;
    auto games = storedGames();
    if (!games || games->empty() || num <= 0) return result;
    std::string clicks = prefs().getString("mem_game_promo_click", "");
    int n = int(games->size());
    int start = prefs().getInt("mem_idx_promo_ed", 0);
    // The stored index may lie past the end once a shorter list has been stored.
    if (start < 0 || start >= n) start = 0;
    eng::log::debug("orvkit: getListGamePromo idxproed={}", start);
    std::vector<PromoGameOb> aside;
    int visited = 0, idx = start;
    // Stops when enough unclicked games are found or each game has been visited once. With five
    // games, none clicked, start 4 and num 2, it takes indexes 4 and 0 and stores 1 as the next
    // start.
    while (int(result.size()) < num && visited < n) {
        const PromoGameOb& g = (*games)[size_t(idx)];
        (isPromoClicked(clicks, g.pkg) ? aside : result).push_back(g);
        idx = (idx + 1) % n;
        ++visited;
    }
    prefs().setInt("mem_idx_promo_ed", idx);
    // Clicked games fill only the places left over, so they come after the unclicked ones. The
    // result may be shorter than `num` when the stored list is.
    for (auto& g : aside) {
        if (int(result.size()) >= num) break;
        result.push_back(g);
    }
    return result;
}

}  // namespace orvex::sdk
