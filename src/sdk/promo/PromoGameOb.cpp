#include "sdk/promo/PromoGameOb.h"

#include <fmt/format.h>
#include <charconv>

#include "foundation/util/AppState.h"
#include "sdk/promo/ImageLink.h"

namespace orvex::sdk {

namespace {

int toInt(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

struct ImageLinkState : eng::Service {
    ImageLink* link = nullptr;
};

}  // namespace

ImageLink* ImageLink::current() {
    return Drevak::appState<ImageLinkState>().link;
}
void ImageLink::install(ImageLink* link) {
    Drevak::appState<ImageLinkState>().link = link;
}

void PromoGameOb::setImg(std::string_view icon) {
    icons = std::string(icon);
    listImgs = splitText(icons, ',');
}

std::string PromoGameOb::getImg(int index) const {
    if (index < 0 || size_t(index) >= listImgs.size()) return {};
    return listImgs[size_t(index)];
}

std::string MoreGameOb::toText() const {
    std::string s = fmt::format("name:{},icon:{},gid:{},play:{},stic:{},ads:{}", gameName, icon, gameId,
                                playOnClient, isStatic, playAbleAds);
    if (!linkStore.empty()) s += ",link:" + linkStore;
    return s;
}

std::optional<MoreGameOb> MoreGameOb::fromText(std::string_view text) {
    if (text.size() <= 10) return std::nullopt;
    auto parts = splitText(text, ',');
    if (parts.size() <= 4) return std::nullopt;
    MoreGameOb m;
    for (auto& p : parts) {
        auto take = [&](std::string_view prefix, std::string& out) {
            if (p.rfind(prefix, 0) != 0) return false;
            out = p.substr(prefix.size());
            return true;
        };
        std::string v;
        if (take("name:", m.gameName) || take("icon:", m.icon) || take("gid:", m.gameId) ||
            take("ads:", m.playAbleAds) || take("link:", m.linkStore))
            continue;
        if (take("play:", v))
            m.playOnClient = toInt(v);
        else if (take("stic:", v))
            m.isStatic = toInt(v);
    }
    return m;
}

}  // namespace orvex::sdk
