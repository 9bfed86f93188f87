#pragma once
// What the game asks of the application: open a web address in the system browser, quit.
#include <functional>
#include <string>

namespace ll {

class AppServices {
public:
    // Opens an http or https address in the system browser. The address goes to the opener as one
    // argument, never through a shell; anything that is not a web address is refused and logged.
    bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Replaces the system opener (tests, the headless runner: log instead of opening a browser).
    std::function<bool(const std::string&)> opener;

private:
    bool quitRequested_ = false;
};

}  // namespace ll
