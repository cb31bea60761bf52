// The program's own progress bar: a row of square blocks, each as wide as the bar is high,
// with a thin black line at the start of every block.
#pragma once

#include <QList>
#include <QWidget>

namespace flumen {

class DLOpbar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BarKind READ BarKind WRITE setBarKind)

 public:
  static constexpr int kDefaultBarKind = 3;

  explicit DLOpbar(QWidget* parent = nullptr);

  // Kept for the forms that set it; the drawing does not depend on it.
  int BarKind() const { return barKind_; }
  void setBarKind(int kind) { barKind_ = kind; }

  // The bounds are whole, non-negative numbers: the magnitude rounded down.
  void setMin(double min);
  void setMax(double max);
  int Min() const { return min_; }
  int Max() const { return max_; }

  // The value, rounded down and held within Min..Max, is drawn as (Value - Min) / (Max - Min)
  // of the bar; a bar whose Max is not above Min stays empty.
  void setValue(double value);
  int Value() const { return value_; }

  // Draws the given share of the bar (0 to 1; anything else is held within).
  void BlocksTypeBar(double fraction);

  int blockCount() const;
  // Width of the filled part, pixels.
  int slideWidth() const;
  // Where the black line of each filled block stands, pixels from the left.
  QList<int> blockLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int barKind_ = kDefaultBarKind;
  int min_ = 0;
  int max_ = 0;
  int value_ = 0;
  double fraction_ = 0;
};

}  // namespace flumen
