#pragma once
// The customer-service mail line: asks "SetEmail" on every enable; the host answers with the
// account, shown with the publisher's mail domain (the stored text "PublisherMailDomain"), or "-1"
// to hide the line.
#include "game/publisher/host_entry.h"

namespace ll {

class Text;

class EmailManager : public HostEntry {
public:
    static constexpr const char* kMailDomainSetting = "PublisherMailDomain";
    Text* EmailNum = nullptr;

    void setEmail(const std::string& value);

protected:
    const char* HostMethod() const override { return "SetEmail"; }
    const char* CallBackName() const override { return "setEmail"; }
    void Answer(const std::string& value) override { setEmail(value); }
};

}  // namespace ll
