#include "ui/qt/QtBoardView.h"

#include "ui/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace qtui {

namespace {

Qt::CursorShape CursorShape(vcl::TCursor cursor) {
  switch (cursor) {
  case vcl::crHandPoint:
    return Qt::PointingHandCursor;
  case vcl::crHourGlass:
    return Qt::WaitCursor;
  default:
    return Qt::ArrowCursor;
  }
}

// Button codes of the game: 0 left, 1 right, 2 middle.
int ButtonCode(Qt::MouseButton button) {
  switch (button) {
  case Qt::LeftButton:
    return 0;
  case Qt::RightButton:
    return 1;
  case Qt::MiddleButton:
    return 2;
  default:
    return -1;
  }
}

// Where the one-line text starts, and the least gap between it and the score.
constexpr int TextIndent = 4;

QPoint PixelOf(const QMouseEvent& event) {
  const QPointF p = event.position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace

QtBoardWidget::QtBoardWidget(vcl::TImage& image, QWidget* parent)
    : QWidget(parent), Image(image), Refreshes(image.RefreshCount()) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  static_cast<QtCanvas*>(Image.Canvas())->OnDrawn = [this] { update(); };
  Image.SetView(this);
  Changed();
}

QtBoardWidget::~QtBoardWidget() {
  static_cast<QtCanvas*>(Image.Canvas())->OnDrawn = nullptr;
  Image.SetView(nullptr);
}

const QtCanvas& QtBoardWidget::Canvas() const {
  return *static_cast<const QtCanvas*>(Image.Canvas());
}

void QtBoardWidget::Changed() {
  const int band = Image.Band();
  if (size() != QSize(Image.Width() + 2 * band, Image.Height() + 2 * band)) {
    setFixedSize(Image.Width() + 2 * band, Image.Height() + 2 * band);
  }
  setVisible(Image.Visible());
  const Qt::CursorShape shape = CursorShape(Image.Cursor());
  if (cursor().shape() != shape) {
    setCursor(shape);
  }
  if (Image.Marks() != Shown) {
    Shown = Image.Marks();
    update();
  }
  if (Image.RefreshCount() != Refreshes) {
    Refreshes = Image.RefreshCount();
    // At once: the game refreshes in the middle of work that lets no event through.
    if (isVisible()) {
      repaint();
    }
  }
}

void QtBoardWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The bitmap has the screen's pixels: one to one, unless the window has moved to a
  // screen of another density since it was drawn.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const int band = Image.Band();
  if (band > 0) {
    painter.fillRect(rect(), Qt::white);
  }
  painter.drawImage(QRectF(band, band, Image.Width(), Image.Height()), Canvas().Image());
  painter.translate(band, band);
  PaintMarks(painter);
  painter.translate(-band, -band);
  if (!Image.Texts) {
    return;
  }
  // The labels and numbers lie over the bitmap, never in it: the game's pixels stay.
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const vcl::TImageText& text : Image.Texts()) {
    font.setPixelSize(text.Size);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(text.Color)));
    const int half = text.Size * 4;
    painter.drawText(QRect(text.X - half, text.Y - text.Size, 2 * half, 2 * text.Size),
                     Qt::AlignCenter,
                     QString::fromUtf8(text.Text.data(), static_cast<qsizetype>(text.Text.size())));
  }
}

void QtBoardWidget::PaintMarks(QPainter& painter) const {
  for (const vcl::TBoardMark& mark : Image.Marks()) {
    const QRect square(mark.X - mark.Half, mark.Y - mark.Half, 2 * mark.Half + 1,
                       2 * mark.Half + 1);
    if (mark.Filled) {
      painter.fillRect(square, ToQColor(mark.Fill));
    }
    if (mark.FrameWidth > 0) {
      QPen pen(ToQColor(mark.Frame));
      pen.setWidth(mark.FrameWidth);
      pen.setJoinStyle(Qt::MiterJoin);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      // Inside the square, so that its outer edge is where the square's is.
      const int inset = mark.FrameWidth / 2;
      painter.drawRect(square.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    if (mark.Text.empty()) {
      continue;
    }
    // The number only where it fits the square: at the smaller zoom steps the colour
    // alone tells.
    QFont font = painter.font();
    font.setPixelSize(std::max(6, mark.Half));
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(mark.Text);
    if (metrics.horizontalAdvance(text) > square.width() ||
        metrics.height() > square.height() + 2 || font.pixelSize() < 8) {
      continue;
    }
    painter.setFont(font);
    painter.setPen(ToQColor(mark.TextColor));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.drawText(square, Qt::AlignCenter, text);
  }
}

void QtBoardWidget::mousePressEvent(QMouseEvent* event) {
  const int button = ButtonCode(event->button());
  if (Detached || button < 0 || !Image.OnMouseDown) {
    return;
  }
  const QPoint p = PixelOf(*event) - QPoint(Image.Band(), Image.Band());
  Image.OnMouseDown(button, p.x(), p.y());
}

void QtBoardWidget::mouseMoveEvent(QMouseEvent* event) {
  if (Detached || !Image.OnMouseMove) {
    return;
  }
  const QPoint p = PixelOf(*event) - QPoint(Image.Band(), Image.Band());
  Image.OnMouseMove(p.x(), p.y());
}

QtStatusWidget::QtStatusWidget(vcl::TStatusBar& bar, QWidget* parent) : QWidget(parent), Bar(bar) {
  setFont(Overlay().BarFont());
  setFixedHeight(Bar.Height());
  static_cast<QtCanvas*>(Bar.Canvas())->OnDrawn = [this] { Refresh(); };
  Bar.SetView(this);
}

QtStatusWidget::~QtStatusWidget() {
  static_cast<QtCanvas*>(Bar.Canvas())->OnDrawn = nullptr;
  Bar.SetView(nullptr);
}

const QtOverlayCanvas& QtStatusWidget::Overlay() const {
  return *static_cast<const QtOverlayCanvas*>(Bar.Canvas());
}

void QtStatusWidget::Changed() {
  if (height() != Bar.Height()) {
    setFixedHeight(Bar.Height());
  }
  Refresh();
}

void QtStatusWidget::Refresh() {
  // Where the bar is too narrow for the whole text, it can still be read in full.
  const QString text = SimpleText();
  const QString tip = ShownText() == text ? QString() : text;
  if (toolTip() != tip) {
    setToolTip(tip);
  }
  update();
}

void QtStatusWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Refresh();
}

QString QtStatusWidget::SimpleText() const {
  return QString::fromStdString(Bar.SimpleText());
}

int QtStatusWidget::TextRoom() const {
  int room = width() - 2 * TextIndent;
  for (const QtOverlayCanvas::Run& run : Overlay().Runs()) {
    if (run.Text.find_first_not_of(' ') != std::string::npos) {
      room = std::min(room, run.X - 2 * TextIndent);
      break;
    }
  }
  return std::max(room, 0);
}

QFont QtStatusWidget::ShownFont() const {
  return NarrowedToFit(font(), SimpleText(), TextRoom());
}

QString QtStatusWidget::ShownText() const {
  return QFontMetrics(ShownFont()).elidedText(SimpleText(), Qt::ElideRight, TextRoom());
}

std::string QtStatusWidget::OverlayText() const {
  return Overlay().Text();
}

void QtStatusWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, 0, width() - 1, 0);
  // The one-line text, its top where the overlay's texts have theirs.
  const QFont narrowed = ShownFont();
  const QFontMetrics metrics(narrowed);
  painter.setFont(narrowed);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPoint(TextIndent, 2 + metrics.ascent()), ShownText());
  const QtOverlayCanvas& overlay = Overlay();
  painter.drawImage(QRectF(0, 0, overlay.Width(), overlay.Height()), overlay.Image());
}

} // namespace qtui
