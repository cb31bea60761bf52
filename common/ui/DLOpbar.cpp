// The progress bar of blocks.
#include "common/ui/DLOpbar.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace flumen {

namespace {

// Magnitude rounded down, held within what an int holds; a number that is not one gives 0.
int WholeMagnitude(double number) {
  if (!std::isfinite(number)) return std::isinf(number) ? INT_MAX : 0;
  return static_cast<int>(std::min(std::floor(std::fabs(number)), static_cast<double>(INT_MAX)));
}

}  // namespace

DLOpbar::DLOpbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DLOpbar"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DLOpbar::setMin(double min) { min_ = WholeMagnitude(min); }
void DLOpbar::setMax(double max) { max_ = WholeMagnitude(max); }

void DLOpbar::setValue(double value) {
  if (max_ <= min_) {
    value_ = max_;
    BlocksTypeBar(0);
    return;
  }
  double held = std::isnan(value) ? min_ : std::clamp(std::floor(value), double(min_), double(max_));
  value_ = static_cast<int>(held);
  BlocksTypeBar((held - min_) / (double(max_) - min_));
}

void DLOpbar::BlocksTypeBar(double fraction) {
  fraction_ = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
  // The forms set the value inside long steps: draw at once rather than at the next event.
  if (isVisible()) repaint();
}

int DLOpbar::blockCount() const {
  if (height() <= 0) return 0;
  // Whole blocks, the nearest count to the share of the width (halves to even).
  return static_cast<int>(std::nearbyint(width() * fraction_ / height()));
}

int DLOpbar::slideWidth() const { return std::min(blockCount() * height(), width()); }

QList<int> DLOpbar::blockLines() const {
  QList<int> lines;
  const int step = std::max(1, height());
  for (int x = 0; x < slideWidth(); x += step) lines.append(x);
  return lines;
}

void DLOpbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const int filled = slideWidth();
  if (filled <= 0) return;
  painter.fillRect(QRect(0, 0, filled, height()), palette().color(QPalette::HighlightedText));
  painter.setPen(Qt::black);
  for (int x : blockLines()) painter.drawLine(x, 0, x, height() - 1);
}

}  // namespace flumen
