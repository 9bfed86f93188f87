/*
 * Filters addresses and hands them to the system browser: OpenURL asks IsWebAddress first, so
 * neither the opener hook nor the spawned xdg-open receives any other scheme.
 */
#include "engine/core/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/log.h"

extern char** environ;

namespace ll {

bool AppServices::IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // The unsigned type keeps UTF-8 bytes from 0x80 up from reading as negative and falling below
    // 0x20.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;  // no control characters, no line breaks
    return true;
}

bool AppServices::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open something that is not a web address: " + url);
        return false;
    }
    if (opener) return opener(url);
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::Warning("The browser could not be started (xdg-open missing?)");
        return false;
    }
    // xdg-open returns at once after handing the address over; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace ll
