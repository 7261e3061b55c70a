#include "ui/qt/QtCanvas.h"
#include "text/Texts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qtui {

QColor ToQColor(vcl::TColor color) {
  return QColor(vcl::RedOf(color), vcl::GreenOf(color), vcl::BlueOf(color));
}

namespace {

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPen PenOf(const vcl::TPen& pen, int width) {
  QPen result(ToQColor(pen.Color));
  result.setWidth(width);
  if (pen.Width <= 1) {
    // Both end pixels; LineTo takes the last one away again.
    result.setCapStyle(Qt::SquareCap);
  } else {
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
  }
  return result;
}

// Where a line of the given device width is drawn through a game pixel: the middle of
// the pixel's block of device pixels.
QPointF Centre(const QtCanvas& canvas, int x, int y, int pen) {
  return {canvas.Device(x) + pen / 2.0, canvas.Device(y) + pen / 2.0};
}

} // namespace

QtCanvas::QtCanvas(int width, int height, QColor blank, const QFont& font, qreal scale)
    : LogicalWidth(std::max(width, 1)), LogicalHeight(std::max(height, 1)), Blank(blank),
      TextFont(font), DeviceScale(scale > 0 ? scale : 1) {
  Bitmap = BlankBitmap(LogicalWidth, LogicalHeight);
}

int QtCanvas::Device(int v) const {
  return DeviceScale == 1 ? v : static_cast<int>(std::floor(v * DeviceScale + 0.5));
}

int QtCanvas::DevicePen(int width) const {
  return std::max(1, Device(std::max(width, 1)) - Device(0));
}

QImage QtCanvas::BlankBitmap(int width, int height) const {
  QImage image(std::max(Device(width), 1), std::max(Device(height), 1),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Blank);
  return image;
}

void QtCanvas::Drawn() const {
  if (OnDrawn) {
    OnDrawn();
  }
}

int QtCanvas::LineHeight() const {
  return QFontMetrics(TextFont).height();
}

void QtCanvas::LineTo(int x, int y) {
  // A thin line leaves out its last pixel, whichever way it runs, so that an outline
  // drawn segment by segment sets each corner once. Qt's flat cap leaves out the right
  // or lower end instead, so the end pixel is put back as it was.
  const bool thin = Pen.Width <= 1;
  const int pen = DevicePen(Pen.Width);
  const QRect end(Device(x), Device(y), pen, pen);
  const QImage saved = thin ? Bitmap.copy(end) : QImage();
  {
    QPainter painter(&Bitmap);
    painter.setPen(PenOf(Pen, pen));
    if (DeviceScale == 1) {
      painter.drawLine(PenPos.X, PenPos.Y, x, y);
    } else {
      painter.drawLine(Centre(*this, PenPos.X, PenPos.Y, pen), Centre(*this, x, y, pen));
    }
    if (thin) {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(end.topLeft(), saved);
    }
  }
  PenPos = {x, y};
  Drawn();
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  {
    QPainter painter(&Bitmap);
    const int pen = DevicePen(Pen.Width);
    painter.setPen(PenOf(Pen, pen));
    painter.setBrush(ToQColor(Brush.Color));
    // The box's right and bottom edges stay outside, as on the usual toolkit.
    const int left = Device(std::min(x1, x2));
    const int top = Device(std::min(y1, y2));
    const int right = Device(std::max(x1, x2));
    const int bottom = Device(std::max(y1, y2));
    if (DeviceScale == 1) {
      // An outlined QRect covers one pixel more than its size each way.
      painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
      painter.drawEllipse(
          QRectF(left + pen / 2.0, top + pen / 2.0, right - left - pen, bottom - top - pen));
    }
  }
  Drawn();
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  {
    QPainter painter(&Bitmap);
    painter.fillRect(QRect(QPoint(Device(x1), Device(y1)), QPoint(Device(x2) - 1, Device(y2) - 1)),
                     ToQColor(Brush.Color));
  }
  Drawn();
}

void QtCanvas::TextOut(int x, int y, const std::string& utf8) {
  const QString text = ToQString(utf8);
  const QFontMetrics metrics(TextFont);
  const int advance = metrics.horizontalAdvance(text);
  {
    QPainter painter(&Bitmap);
    painter.fillRect(QRect(QPoint(Device(x), Device(y)),
                           QPoint(Device(x + advance) - 1, Device(y + metrics.height()) - 1)),
                     ToQColor(Brush.Color));
    // The letters are drawn at the device's size, sharp on a dense screen.
    painter.scale(DeviceScale, DeviceScale);
    painter.setFont(TextFont);
    painter.setPen(ToQColor(Font.Color));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
  }
  PenPos = {x + advance, y};
  Drawn();
}

int QtCanvas::TextWidth(const std::string& utf8) const {
  return QFontMetrics(TextFont).horizontalAdvance(ToQString(utf8));
}

void QtCanvas::Resize(int width, int height) {
  LogicalWidth = std::max(width, 1);
  LogicalHeight = std::max(height, 1);
  QImage resized = BlankBitmap(LogicalWidth, LogicalHeight);
  {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, Bitmap);
  }
  Bitmap = std::move(resized);
  Drawn();
}

QFont NarrowedToFit(const QFont& font, const QString& text, int width) {
  if (QFontMetrics(font).horizontalAdvance(text) <= width) {
    return font;
  }
  // Qt narrows any scalable font; a stretch is relative to normal width, which a
  // condensed face is already below, so the steps go down until the text fits.
  QFont narrowed = font;
  for (int stretch = 100; stretch >= 50; stretch -= 2) {
    narrowed.setStretch(stretch);
    if (QFontMetrics(narrowed).horizontalAdvance(text) <= width) {
      return narrowed;
    }
  }
  return narrowed;
}

namespace {

// The longest turn line of a usual game; longer names may run off the bar's end.
QString ModelTurnLine() {
  const std::string line = "00:00 " + txt::Format(txt::StatusTurn, {txt::Tr(txt::PlayerOne)});
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

QtOverlayCanvas::QtOverlayCanvas(int width, int height, const QFont& font, qreal scale)
    : QtCanvas(width, height, Qt::transparent, font, scale), BaseFont(font) {
  FitFont();
}

void QtOverlayCanvas::FitFont() {
  // The score starts at the middle and the turn line follows it.
  SetFont(NarrowedToFit(BaseFont, ModelTurnLine(), Width() - Width() / 2 - 4));
}

void QtOverlayCanvas::TextOut(int x, int y, const std::string& utf8) {
  {
    QPainter painter(&Bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(Device(x), 0, std::max(Bitmap.width() - Device(x), 0), Bitmap.height()),
                     Qt::transparent);
  }
  // Keep the part of an older run left of x; drop everything from x on.
  const QFontMetrics metrics(QtFont());
  std::vector<Run> kept;
  for (const Run& run : TextRuns) {
    if (run.X >= x) {
      continue;
    }
    Run part = run;
    if (run.X + run.Width > x) {
      const QString text = ToQString(run.Text);
      int n = static_cast<int>(text.size());
      while (n > 0 && run.X + metrics.horizontalAdvance(text.left(n)) > x) {
        --n;
      }
      part.Text = text.left(n).toStdString();
      part.Width = metrics.horizontalAdvance(text.left(n));
    }
    kept.push_back(part);
  }
  TextRuns = std::move(kept);
  TextRuns.push_back({x, TextWidth(utf8), utf8, Font.Color});
  QtCanvas::TextOut(x, y, utf8);
}

void QtOverlayCanvas::Resize(int width, int height) {
  // The score sits at the middle, which has moved: nothing old is worth keeping.
  LogicalWidth = std::max(width, 1);
  LogicalHeight = std::max(height, 1);
  Bitmap = BlankBitmap(LogicalWidth, LogicalHeight);
  TextRuns.clear();
  FitFont();
  if (OnDrawn) {
    OnDrawn();
  }
}

std::string QtOverlayCanvas::Text() const {
  std::string text;
  int end = 0;
  for (const Run& run : TextRuns) {
    if (!text.empty() && run.X > end) {
      text += ' ';
    }
    text += run.Text;
    end = run.X + run.Width;
  }
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

} // namespace qtui
