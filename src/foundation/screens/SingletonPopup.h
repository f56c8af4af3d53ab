#pragma once
#include "foundation/screens/PopupManager.h"

namespace GamePlugins {

/// Base of a popup type with one popup: `T::Instance()` finds it under the manager's
/// parent or makes it from the manager's templates. A popup closed without isCache is
/// destroyed, so the next lookup makes a new one.
template <class T>
class SingletonPopup : public BasePopup {
public:
    static T* Instance() {
        if (T* p = _instance.get()) return p;
        PopupManager* mgr = PopupManager::Instance();
        T* p = mgr->CheckExistPopup<T>();
        if (!p) p = mgr->CheckInstancePopupPrebab<T>();
        _instance = p;
        return p;
    }
    /// The same without making one from a template; null when there is none.
    static T* CheckInstance() {
        if (T* p = _instance.get()) return p;
        T* p = PopupManager::Instance()->CheckExistPopup<T>();
        _instance = p;
        return p;
    }

private:
    static inline eng::Ref<T> _instance;
};

}  // namespace GamePlugins
