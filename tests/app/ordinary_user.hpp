// Root reads and writes whatever it likes; a test of refused access takes
// that from the calling thread while it runs, as the store works on it.
#pragma once

#include <QStandardPaths>
#include <QStringList>

#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[cap / 32].effective &= ~(1u << (cap % 32));
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~AsOrdinaryUser() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};


// The same for a program the test starts as root: the words that start it
// without those powers (none needed for an ordinary user), or nullopt where
// they cannot be given up.
inline std::optional<QStringList> withoutRootsFilePowers() {
  if (::geteuid() != 0) return QStringList{};
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) return std::nullopt;
  return QStringList{setpriv, "--inh-caps=-dac_override,-dac_read_search,-fowner",
                     "--bounding-set=-dac_override,-dac_read_search,-fowner"};
}
