#pragma once
// The account-cancellation entry: asks "SetZhuXiao" on every enable; the host's "-1" hides the entry.
// The first enable hooks the button on this object to the bridge's CleanPackageData.
#include "game/publisher/host_entry.h"

namespace ll {

class HWZhuXiao : public HostEntry {
public:
    bool FirstEnable = false;  // the button's click handler is in place

    void setZhuXiao(const std::string& value);

protected:
    const char* HostMethod() const override { return "SetZhuXiao"; }
    const char* CallBackName() const override { return "setZhuXiao"; }
    void Answer(const std::string& value) override { setZhuXiao(value); }
    void Asked() override;
};

}  // namespace ll
