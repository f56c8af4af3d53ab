#pragma once
#include "foundation/screens/ScreenManager.h"

namespace GamePlugins {

/// Base of a screen type with one screen: `T::Instance()` finds it (among the screens
/// placed under the manager's parent, then the cached ones) or makes it from the
/// manager's templates. The screen's own creation step does not register it: a screen
/// is reached only through this lookup.
template <class T>
class SingletonScreen : public BaseScreen {
public:
    static T* Instance() {
        if (T* s = _instance.get()) return s;
        ScreenManager* mgr = ScreenManager::Instance();
        T* s = mgr->CheckExistScreen<T>();
        if (!s) s = mgr->CheckInstanceScreenPrebab<T>();
        _instance = s;
        return s;
    }
    /// The same without making one from a template; null when there is none.
    static T* CheckInstance() {
        if (T* s = _instance.get()) return s;
        T* s = ScreenManager::Instance()->CheckExistScreen<T>();
        _instance = s;
        return s;
    }

private:
    static inline eng::Ref<T> _instance;
};

}  // namespace GamePlugins
