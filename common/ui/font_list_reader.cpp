// The system's font list read beside the start.
#include "common/ui/font_list_reader.h"

#include <QFontDatabase>

namespace flumen {

// The font database may be asked from any thread; the families are asked only for the list to
// be read.
FontListReader::FontListReader() : reader_([] { QFontDatabase::families(); }) {}

FontListReader::~FontListReader() { reader_.join(); }

}  // namespace flumen
