/*
 * Holds callbacks in two process-wide lists; startup hooks run in registration order and stay
 * listed, shutdown hooks are used up last first.
 */
#include "TestEnvironment.h"

#include <vector>

namespace {
// Built on first call, so static initialisers elsewhere can register hooks.
std::vector<std::function<void()>> &startup() { static std::vector<std::function<void()>> v; return v; }
std::vector<std::function<void()>> &shutdown() { static std::vector<std::function<void()>> v; return v; }
} // namespace

namespace TestEnvironment {
void addStartupHook(std::function<void()> hook) { startup().push_back(std::move(hook)); }
void addShutdownHook(std::function<void()> hook) { shutdown().push_back(std::move(hook)); }
void runStartupHooks()
{
    for (auto &h : startup())
        h();
}
void runShutdownHooks()
{
    auto &v = shutdown();
    while (!v.empty()) {
        // Taken off the list before the call, so a hook may add another, which runs next.
        auto h = std::move(v.back());
        v.pop_back();
        h();
    }
}
} // namespace TestEnvironment
