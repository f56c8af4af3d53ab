#pragma once
// Private to the animation and audio modules: keeps one copy of an asset while in use.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// Shares a loaded asset by path while anything still holds it.
template <class T>
class AssetCache {
public:
    template <class Load>
    std::shared_ptr<T> get(std::string_view path, Load&& load) {
        auto it = items_.find(path);
        if (it != items_.end())
            if (auto p = it->second.lock()) return p;
        std::shared_ptr<T> p = load();
        if (p) items_[std::string(path)] = p;
        return p;
    }

private:
    std::map<std::string, std::weak_ptr<T>, std::less<>> items_;
};

}  // namespace eng
