#include "app/front_end.h"
#include "engine/core/log.h"

namespace ll {
namespace {

class HeadlessFrontEnd : public FrontEnd {
public:
    bool Attach(Engine& engine) override {
        // No browser in a headless run: log the address instead of opening it.
        engine.app.opener = [](const std::string& url) {
            Log::Info("Would open " + url);
            return true;
        };
        return true;
    }
};

}  // namespace

std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd() { return std::make_unique<HeadlessFrontEnd>(); }

}  // namespace ll
