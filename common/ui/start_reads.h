// What the first window takes from the system, read on threads of their own while a program does
// its first file work.
#pragma once

#include <thread>

namespace flumen {

// Reading the font configuration and the font caches is the largest single cost of a window's
// first text; loading the image format readers, which Qt asks in turn before it reads the
// picture of any icon, the largest of its first icon. Neither needs anything from the program.
// Made after the QApplication, StartReads starts both; the first window that measures text or
// makes an icon waits only for what is left. Its end waits for the reads, so it must go before
// the QApplication does.
class StartReads {
 public:
  StartReads();
  ~StartReads();
  StartReads(const StartReads&) = delete;
  StartReads& operator=(const StartReads&) = delete;

 private:
  std::thread fonts_;
  std::thread imageReaders_;
};

}  // namespace flumen
