// What the first window takes from the system, read beside the start.
#include "common/ui/start_reads.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace flumen {

// The font database may be asked from any thread; the families are asked only for the list to
// be read. An image reader asked whether it can read a PNG from nothing loads every format
// reader, as the first icon would.
StartReads::StartReads()
    : fonts_([] { QFontDatabase::families(); }),
      imageReaders_([] {
        QBuffer nothing;
        QImageReader(&nothing, "png").canRead();
      }) {}

StartReads::~StartReads() {
  fonts_.join();
  imageReaders_.join();
}

}  // namespace flumen
