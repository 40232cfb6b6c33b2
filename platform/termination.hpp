// Requests to end the program from outside: a terminate, interrupt or
// hang-up signal, or the end of the desktop session.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class DisplayMode;
class Lifetime;

// Catches the requests from construction until destruction, when the
// signals' earlier handling comes back. A request runs on the user-interface
// thread: at once while events are handled, otherwise at ready(). Whether one
// has come, handled or not, is the real program's Lifetime to answer
// (ProcessLifetime::endRequested).
class TerminationRequests {
 public:
  // Until ready(), a request runs `early`.
  explicit TerminationRequests(std::function<void()> early);
  ~TerminationRequests();
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

  // A request that came in before runs `early` now; later ones run `handler`.
  void ready(std::function<void()> handler);

 private:
  struct Listening;
  std::unique_ptr<Listening> listening_;
};

// Runs start-up with requests caught from before its first step. One that
// comes while start-up runs puts the display mode back and ends the program
// without saving: the record it would save has not been read yet. One that
// comes later runs `close`.
std::unique_ptr<TerminationRequests> startUpGuarded(DisplayMode& display, Lifetime& lifetime,
                                                    const std::function<void()>& startUp,
                                                    std::function<void()> close);

}  // namespace platform
