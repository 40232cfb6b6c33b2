// The one way into the game for every handler the toolkit calls, and the one
// place where a handler pauses, lets pending events run or waits on a
// message box. Handlers nest inside those calls, so they are counted here
// and can be tested.
#pragma once

#include "platform/platform.hpp"

#include <cstdio>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace controls {

class EventGate {
 public:
  EventGate(platform::EventPump& pump, std::function<void()> showLatestPicture)
      : pump_(pump), show_(std::move(showLatestPicture)) {}

  // Runs a handler. Nothing it throws reaches the toolkit: an unforeseen
  // failure is reported on standard error and the rest of that handler is
  // skipped, and the game goes on. Once the program is ending no handler runs.
  template <typename Body>
  void enter(const char* handler, Body&& body) noexcept {
    if (ending_) return;
    ++depth_;
    try {
      std::forward<Body>(body)();
    } catch (const ProgramEnding&) {
      // A close inside one of our nesting points: unwind quietly.
    } catch (const std::exception& e) {
      std::fprintf(stderr, "quelmar: %s: %s; skipped\n", handler, e.what());
    } catch (...) {
      std::fprintf(stderr, "quelmar: %s: unknown failure; skipped\n", handler);
    }
    --depth_;
  }

  // The handler as a function the toolkit can call.
  template <typename Body>
  std::function<void()> wrap(const char* handler, Body body) {
    return [this, handler, body = std::move(body)]() mutable { enter(handler, body); };
  }

  // Shows the latest picture, then blocks the thread for ms.
  void pause(int ms) {
    ++pauses_;
    if (show_) show_();
    pump_.sleep(ms);
    leaveIfEnding();
  }

  // Lets pending events run; other handlers may run nested in here.
  void letPendingEventsRun() {
    ++yields_;
    pump_.processEvents();
    leaveIfEnding();
  }

  // Shows a message box through `show` and returns its answer. The box waits
  // for the player while other events are handled, a close among them, so
  // it is a nesting point like a pause: after a close the handler that
  // showed it does not go on.
  template <typename Show>
  auto message(Show&& show) -> std::invoke_result_t<Show> {
    ++messages_;
    if constexpr (std::is_void_v<std::invoke_result_t<Show>>) {
      std::forward<Show>(show)();
      leaveIfEnding();
    } else {
      auto answer = std::forward<Show>(show)();
      leaveIfEnding();
      return answer;
    }
  }

  // From now on no handler starts, and a handler waiting in pause or
  // letPendingEventsRun does not go on when the call returns.
  void programEnding() { ending_ = true; }
  bool ending() const { return ending_; }

  int depth() const { return depth_; }
  int pauses() const { return pauses_; }
  int yields() const { return yields_; }
  int messages() const { return messages_; }

 private:
  struct ProgramEnding {};
  void leaveIfEnding() {
    if (ending_ && depth_ > 0) throw ProgramEnding{};
  }

  platform::EventPump& pump_;
  std::function<void()> show_;
  bool ending_ = false;
  int depth_ = 0;
  int pauses_ = 0;
  int yields_ = 0;
  int messages_ = 0;
};

}  // namespace controls
