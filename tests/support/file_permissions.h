// Lets a test that runs as root meet the file permissions that a player meets.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace biluo {

// While it lives, this thread reads and writes only what the permissions of a file allow, even as root.
class HonourFilePermissions {
 public:
  HonourFilePermissions() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) throw std::runtime_error("cannot read the capabilities");
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header_, reduced) != 0) throw std::runtime_error("cannot drop the capabilities");
  }
  ~HonourFilePermissions() { ::syscall(SYS_capset, &header_, saved_); }
  HonourFilePermissions(const HonourFilePermissions&) = delete;
  HonourFilePermissions& operator=(const HonourFilePermissions&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

}  // namespace biluo
