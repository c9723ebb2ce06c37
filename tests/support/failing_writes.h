#pragma once
// While one lives, every file write of this process fails as on a full disk: the file size
// limit is 0 and the signal for passing it is ignored, so write() answers EFBIG.

#include <sys/resource.h>

#include <csignal>

class TFailingWrites {
public:
  TFailingWrites() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~TFailingWrites() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  TFailingWrites(const TFailingWrites&) = delete;
  TFailingWrites& operator=(const TFailingWrites&) = delete;

private:
  rlimit saved_{};
  void (*handler_)(int) = SIG_DFL;
};
