#pragma once
// A list of handlers a UI control calls (a button's onClick, a slider's onValueChanged).
// Handlers added while it is calling run from the next call on.
#include <functional>
#include <vector>

namespace ll {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Invoke(Args... args) {
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
            Handler h = handlers_[i];  // a handler may clear the list while it runs
            h(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ll
