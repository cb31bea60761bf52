// The system's font list read on a thread of its own while a program does its first file work.
#pragma once

#include <thread>

namespace flumen {

// Reading the font configuration and the font caches is the largest single cost of a window's
// first text, and needs nothing from the program. Made after the QApplication, it starts the
// reading; the first window that measures text waits only for what is left of it. Its end waits
// for the reading, so it must go before the QApplication does.
class FontListReader {
 public:
  FontListReader();
  ~FontListReader();
  FontListReader(const FontListReader&) = delete;
  FontListReader& operator=(const FontListReader&) = delete;

 private:
  std::thread reader_;
};

}  // namespace flumen
