#pragma once
// What the entries the host switches share (the name label, the service mail, the privacy
// policy, more games, account cancellation): each time the object is enabled the host is asked by
// method name, with this object's name, the name of the call-back and TestValue; the host answers
// on that call-back by name. "-1" means the host wants the entry hidden. A host that never answers
// (the desktop) counts as "-1" at once, so no entry shows that nobody could serve.
#include <string>

#include "engine/core/component.h"

namespace ll {

class HostEntry : public Component {
public:
    std::string TestValue = "-1";

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual const char* HostMethod() const = 0;
    virtual const char* CallBackName() const = 0;
    virtual void Answer(const std::string& value) = 0;
    // After the host has been asked, on every enable.
    virtual void Asked() {}
    // The host's "no": logged as "隐藏" and the object's name, and the object switched off.
    void Hide();

private:
    std::string listeningAs_;  // the object name the call-back was registered under
};

}  // namespace ll
