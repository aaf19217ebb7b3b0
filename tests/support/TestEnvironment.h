#pragma once
#include <functional>

// Hooks that test-support pieces (the throwaway database, HTTP doubles, scripted dialogs)
// register to run once around all the tests of a program. Shutdown hooks run in reverse
// order, also when tests fail; a crash is covered by the pieces themselves.
namespace TestEnvironment {
void addStartupHook(std::function<void()> hook);
void addShutdownHook(std::function<void()> hook);
void runStartupHooks();
void runShutdownHooks();
} // namespace TestEnvironment
