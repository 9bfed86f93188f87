#pragma once
// Named sections of the state report (--dump-state): each subsystem adds a function that describes
// what a player would see of it (the hub its money and progress, the menu its flags, the HUD its texts).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ll {

class StateReport {
public:
    using Section = std::function<nlohmann::ordered_json()>;
    static StateReport& Get();
    // A section with the same name replaces the earlier one.
    void Add(const std::string& name, Section section);
    void Remove(const std::string& name);
    // Every section, in the order they were added; a section that throws is reported as an error text.
    nlohmann::ordered_json Collect() const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace ll
