/*
 * Keeps an ordered list of named callbacks and runs them all on demand to build one JSON object.
 */
#include "engine/core/state_report.h"

#include <exception>

namespace ll {

StateReport& StateReport::Get() {
    static StateReport report;
    return report;
}

void StateReport::Add(const std::string& name, Section section) {
    // Replacing in place keeps the section's position in the report.
    for (auto& [n, s] : sections_)
        if (n == name) {
            s = std::move(section);
            return;
        }
    sections_.emplace_back(name, std::move(section));
}

void StateReport::Remove(const std::string& name) {
    std::erase_if(sections_, [&](const auto& p) { return p.first == name; });
}

nlohmann::ordered_json StateReport::Collect() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [name, section] : sections_) {
        try {
            out[name] = section();
        } catch (const std::exception& e) {
            // The error text stands in for the section, so the remaining ones are still collected.
            out[name] = std::string("error: ") + e.what();
        }
    }
    return out;
}

}  // namespace ll
