#include "platform/termination.hpp"

#include "platform/platform.hpp"
#include "platform/qt_platform.hpp"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] written by the signal handler, [1] read on the user-interface thread.
int signalPipe[2] = {-1, -1};

// Set in a signal handler, which may run on any of the program's threads.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free flag");

// Only async-signal-safe work here: note it and wake the event loop.
void onSignal(int) {
  requested.store(true);
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
  errno = saved;
}

bool openPipe() {
  if (signalPipe[0] >= 0) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
    return false;
  }
  return true;
}

// Whether any request is waiting; takes them all.
bool drain() {
  bool any = false;
  char bytes[64];
  while (::read(signalPipe[1], bytes, sizeof bytes) > 0) any = true;
  return any;
}

}  // namespace

struct TerminationRequests::Listening {
  std::function<void()> handler;
  struct sigaction previous[std::size(kSignals)] = {};
  bool installed = false;
  std::unique_ptr<QSocketNotifier> notifier;
  QObject context;  // ends the session connection with us
};

TerminationRequests::TerminationRequests(std::function<void()> early) : listening_(std::make_unique<Listening>()) {
  Listening& l = *listening_;
  l.handler = std::move(early);
  requested.store(false);
  if (openPipe()) {
    drain();  // left over from an earlier listener
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &l.previous[i]);
    l.installed = true;
    l.notifier = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(l.notifier.get(), &QSocketNotifier::activated, &l.context, [&l] {
      if (drain()) l.handler();
    });
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(app, &QGuiApplication::commitDataRequest, &l.context, [&l](QSessionManager&) {
      requested.store(true);
      l.handler();
    });
}

TerminationRequests::~TerminationRequests() {
  Listening& l = *listening_;
  l.notifier.reset();
  if (l.installed)
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &l.previous[i], nullptr);
}

void TerminationRequests::ready(std::function<void()> handler) {
  Listening& l = *listening_;
  // A request that came while start-up ran is still waiting here, unless a
  // box start-up showed let it run already (as `early`).
  if (signalPipe[1] >= 0 && drain()) {
    l.handler();
    return;
  }
  l.handler = std::move(handler);
}

// The program's one answer, which the game and its store both ask. Its own
// waits (for a lock, say) are cut short by it: nothing may hold up an end
// the desktop asked for.
bool ProcessLifetime::endRequested() const { return requested.load(); }

std::unique_ptr<TerminationRequests> startUpGuarded(DisplayMode& display, Lifetime& lifetime,
                                                    const std::function<void()>& startUp,
                                                    std::function<void()> close) {
  auto requests = std::make_unique<TerminationRequests>([&display, &lifetime] {
    display.restoreDisplayMode();
    lifetime.endProgram();
  });
  startUp();
  requests->ready(std::move(close));
  return requests;
}

}  // namespace platform
