#include "ui/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace qtui {

QColor ToQColor(vcl::TColor color) {
  return QColor(vcl::RedOf(color), vcl::GreenOf(color), vcl::BlueOf(color));
}

namespace {

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPen PenOf(const vcl::TPen& pen) {
  QPen result(ToQColor(pen.Color));
  if (pen.Width <= 1) {
    // Both end pixels; LineTo takes the last one away again.
    result.setWidth(1);
    result.setCapStyle(Qt::SquareCap);
  } else {
    result.setWidth(pen.Width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
  }
  return result;
}

} // namespace

QtCanvas::QtCanvas(int width, int height, QColor blank, const QFont& font)
    : Bitmap(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied),
      Blank(blank), TextFont(font) {
  Bitmap.fill(Blank);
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
  const bool inside = Bitmap.valid(x, y);
  const QRgb end = inside ? Bitmap.pixel(x, y) : 0;
  {
    QPainter painter(&Bitmap);
    painter.setPen(PenOf(Pen));
    painter.drawLine(PenPos.X, PenPos.Y, x, y);
  }
  if (thin && inside) {
    Bitmap.setPixel(x, y, end);
  }
  PenPos = {x, y};
  Drawn();
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  {
    QPainter painter(&Bitmap);
    painter.setPen(PenOf(Pen));
    painter.setBrush(ToQColor(Brush.Color));
    // An outlined QRect covers one pixel more than its size each way; the box's right
    // and bottom edges stay outside, as on the usual toolkit.
    painter.drawEllipse(
        QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1));
  }
  Drawn();
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  {
    QPainter painter(&Bitmap);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), ToQColor(Brush.Color));
  }
  Drawn();
}

void QtCanvas::TextOut(int x, int y, const std::string& utf8) {
  const QString text = ToQString(utf8);
  const QFontMetrics metrics(TextFont);
  const int advance = metrics.horizontalAdvance(text);
  {
    QPainter painter(&Bitmap);
    painter.fillRect(QRect(x, y, advance, metrics.height()), ToQColor(Brush.Color));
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
  QImage resized(std::max(width, 1), std::max(height, 1), Bitmap.format());
  resized.fill(Blank);
  {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, Bitmap);
  }
  Bitmap = std::move(resized);
  Drawn();
}

QtOverlayCanvas::QtOverlayCanvas(int width, int height, const QFont& font)
    : QtCanvas(width, height, Qt::transparent, font) {}

void QtOverlayCanvas::TextOut(int x, int y, const std::string& utf8) {
  {
    QPainter painter(&Bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(x, 0, std::max(Width() - x, 0), Height()), Qt::transparent);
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
  Bitmap = QImage(std::max(width, 1), std::max(height, 1), Bitmap.format());
  Bitmap.fill(Qt::transparent);
  TextRuns.clear();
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
