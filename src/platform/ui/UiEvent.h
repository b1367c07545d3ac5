#pragma once
// A callback list for widget events (a button's onClick, a slider's onValueChanged...).
// Scenes bind game operations to it; Invoke calls every listener in the order added.
//
// Invoke walks a copy of the list, so a listener may add or remove listeners (including
// itself): the change applies from the next Invoke. A listener bound to a component's
// operation is skipped once that component has been destroyed.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace hf {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }

    // Binds a public operation of a component (or any engine object): `onClick.AddListener(menu, &Menu::Play)`.
    template <class T>
    int AddListener(T& target, void (T::*operation)(Args...)) {
        Ref<T> ref(target);
        return AddListener([ref, operation](Args... args) {
            if (T* t = ref.Get()) (t->*operation)(args...);
        });
    }

    void RemoveListener(int id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                         listeners_.end());
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace hf
