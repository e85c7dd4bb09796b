#include "platform/os/beep.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

bool Beep(int hertz, std::chrono::milliseconds duration) {
  constexpr long kSpeakerClock = 1'193'180;  // a tone is given as its period, in ticks of this
  const int terminal = open("/dev/tty", O_WRONLY | O_CLOEXEC);
  if (terminal < 0) return false;
  const bool sounded =
      ioctl(terminal, KDMKTONE, duration.count() << 16 | kSpeakerClock / hertz) == 0 ||
      write(terminal, "\a", 1) == 1;
  close(terminal);
  return sounded;
}
