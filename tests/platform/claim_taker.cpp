// Claims a settings store as the game does at its start, as a program of
// its own, so the tests can start copies side by side without the window.
//
//   claim_taker STORE [--hold DIR]
//
// With --hold, once the claim is held it writes DIR/held and keeps the
// claim until DIR/release appears (a minute at most).
// Exit code 0: claimed, then let go; 3: another program holds the store;
// 4: nothing could be claimed, the reason on standard error.
#include "platform/store_claim.hpp"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  std::string hold;
  if (argc == 4 && std::string(argv[2]) == "--hold") {
    hold = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: claim_taker STORE [--hold DIR]\n");
    return 2;
  }
  const platform::StoreClaim claim(QString::fromLocal8Bit(argv[1]));
  if (claim.heldByAnother()) return 3;
  if (!claim.held()) {
    std::fprintf(stderr, "claim_taker: no claim: %s\n", qPrintable(claim.failure()));
    return 4;
  }
  if (!hold.empty()) {
    const int fd = ::open((hold + "/held").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    // A test that went wrong must not leave us behind.
    const std::string release = hold + "/release";
    for (int i = 0; i < 30000 && ::access(release.c_str(), F_OK) != 0; ++i) ::usleep(2000);
  }
  return 0;
}
