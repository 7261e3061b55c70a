/*
 * Shows the review of a game as a graph of its evaluation, a line naming the worst moves, and
 * progress while the review runs. The review itself stays in the TReviewPanel: Changed rereads the
 * panel and refreshes every widget, while painting reads it directly. Clicks go the other way,
 * through the panel's callbacks. Painting, hit testing and PointOf share one Layout, so they agree
 * on where a position lies. The window registers itself as the panel's view for its lifetime, so
 * the panel must outlive it.
 */
#include "ui/qt/QtReviewWindow.h"

#include "text/Texts.h"
#include "ui/qt/QtCanvas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qtui {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The value range the graph shows: the largest it must, and never less than a dot.
double RangeOf(const analysis::Review& review) {
  // Points without a value are skipped and the sign is dropped, so both halves share one scale:
  // values 0.3 and -7.5 give 7.5, while 0.2 alone gives 1.0.
  double range = 1.0;
  for (const auto& point : review.Curve) {
    if (point) {
      range = std::max(range, std::abs(*point));
    }
  }
  return range;
}

} // namespace

// The evaluation for the first player along the game, above the middle line when it
// favours the first player (in the first player's colour), below in the second's.
class QtReviewWindow::GraphWidget : public QWidget {
public:
  explicit GraphWidget(TReviewPanel& panel, QWidget* parent) : QWidget(parent), Panel(panel) {
    setMinimumSize(440, 180);
    setCursor(Qt::PointingHandCursor);
  }

  // Built afresh from the current size at each call, so a resize needs no bookkeeping. Without a
  // result it counts one position.
  TReviewGraph Layout() const {
    const auto& review = Panel.Result();
    const int positions = review ? static_cast<int>(review->Curve.size()) : 1;
    return {width(), height(), positions};
  }

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const TReviewGraph graph = Layout();
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle; one pixel
    // less keeps them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The range is known only once there is a result; the zero line is needed before that, so a
    // range of 1 is passed.
    const int middle = graph.YOf(0, 1);
    painter.drawLine(TReviewGraph::Border, middle, width() - TReviewGraph::Border, middle);
    const auto& review = Panel.Result();
    if (!review) {
      return;
    }
    const double range = RangeOf(*review);
    const int count = static_cast<int>(review->Curve.size());
    // 0. The scale at the left, move numbers along the bottom.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    // One decimal below 10, none from there on: 7.5 is shown as 7.5, 23.4 as 23.
    const QString top = QString::number(range, 'f', range < 10 ? 1 : 0);
    painter.drawText(QPoint(2, graph.YOf(range, range) + 4), QLatin1Char('+') + top);
    painter.drawText(QPoint(2, graph.YOf(-range, range) + 4), QString::fromUtf8("−") + top);
    // Wider steps keep the numbers of long games apart: 45 positions are labelled 10, 20, 30 and
    // 40, and position 0 gets no label.
    const int step = count > 200 ? 50 : count > 60 ? 20 : count > 20 ? 10 : 5;
    for (int k = step; k < count; k += step) {
      painter.drawText(QPoint(graph.XOf(k) - 6, height() - 2), QString::number(k));
    }
    // 1. The area between the curve and the middle, in the colour of the side it
    // favours, one column per pair of neighbouring points with values.
    for (int k = 0; k + 1 < count; ++k) {
      const auto& a = review->Curve[k];
      const auto& b = review->Curve[k + 1];
      // A point without a value leaves a gap on both its sides, here and in the curve below.
      if (!a || !b) {
        continue;
      }
      const QPointF pa(graph.XOf(k), graph.YOf(*a, range));
      const QPointF pb(graph.XOf(k + 1), graph.YOf(*b, range));
      QPainterPath area;
      area.moveTo(pa.x(), middle);
      area.lineTo(pa);
      area.lineTo(pb);
      area.lineTo(pb.x(), middle);
      area.closeSubpath();
      // One colour serves the whole column, even where the curve crosses the middle: +3 followed
      // by -1 has a mean of 1 and is filled blue.
      const double mean = (*a + *b) / 2;
      QColor fill = ToQColor(mean >= 0 ? vcl::clBlue : vcl::clRed);
      fill.setAlpha(60);
      painter.fillPath(area, fill);
    }
    // 2. The curve.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.5));
    for (int k = 0; k + 1 < count; ++k) {
      const auto& a = review->Curve[k];
      const auto& b = review->Curve[k + 1];
      if (a && b) {
        painter.drawLine(QPointF(graph.XOf(k), graph.YOf(*a, range)),
                         QPointF(graph.XOf(k + 1), graph.YOf(*b, range)));
      }
    }
    // 3. The position on the board.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A position beyond the curve is marked at its end: 60 with 50 points becomes 49.
    const int current = std::clamp(Panel.Current(), 0, count - 1);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DashLine));
    painter.drawLine(graph.XOf(current), TReviewGraph::Border / 2, graph.XOf(current),
                     height() - TReviewGraph::Border / 2);
    // 4. The moves that lost the most, where they lead to, in the mover's colour.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const analysis::ReviewMove& move : review->Moves) {
      // A move's number is also the index of the position it leads to, so with 50 points move 49
      // is the last that can be marked.
      if (!move.Marked || move.Number >= count) {
        continue;
      }
      const auto& point = review->Curve[move.Number];
      // A marked move whose position has no value still gets its dot, on the middle line.
      const int y = point ? graph.YOf(*point, range) : middle;
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(ToQColor(move.Player == 1 ? vcl::clBlue : vcl::clRed));
      painter.drawEllipse(QPointF(graph.XOf(move.Number), y), 4.5, 4.5);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !Panel.Result() || !Panel.OnPick) {
      return;
    }
    const int position = Layout().PositionAt(static_cast<int>(event->position().x()));
    if (position >= 0) {
      Panel.OnPick(position);
    }
  }

private:
  TReviewPanel& Panel;
};

QtReviewWindow::QtReviewWindow(TReviewPanel& panel, QWidget* mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Panel(panel), Main(mainWindow) {
  setWindowTitle(FromUtf8(txt::Tr(txt::ReviewTitle)));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  Progress = new QProgressBar(this);
  Cancel = new QPushButton(FromUtf8(txt::Tr(txt::ReviewCancelButton)), this);
  top->addWidget(Progress, 1);
  top->addWidget(Cancel);
  layout->addLayout(top);
  Plot = new GraphWidget(Panel, this);
  layout->addWidget(Plot, 1);
  Worst = new QLabel(this);
  Worst->setWordWrap(true);
  layout->addWidget(Worst);
  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  Save = new QPushButton(FromUtf8(txt::Tr(txt::ReviewSaveButton)), this);
  bottom->addWidget(Save);
  layout->addLayout(bottom);
  // The callback is looked up at the click, not here, so it may be set or replaced after the
  // window is built.
  connect(Cancel, &QPushButton::clicked, this, [this] {
    if (Panel.OnCancel) {
      Panel.OnCancel();
    }
  });
  connect(Save, &QPushButton::clicked, this, [this] {
    if (Panel.OnSave) {
      Panel.OnSave();
    }
  });
  // Only now do all the widgets exist that Changed uses.
  Panel.SetView(this);
  Changed();
}

QtReviewWindow::~QtReviewWindow() {
  Panel.SetView(nullptr);
}

QWidget* QtReviewWindow::Graph() const {
  return Plot;
}

// In the graph's own coordinates. A position without a value, or outside the curve, gets the
// height of the middle line.
QPoint QtReviewWindow::PointOf(int position) const {
  const TReviewGraph graph = Plot->Layout();
  const auto& review = Panel.Result();
  int y = graph.YOf(0, 1);
  if (review && position >= 0 && position < static_cast<int>(review->Curve.size()) &&
      review->Curve[position]) {
    y = graph.YOf(*review->Curve[position], RangeOf(*review));
  }
  return {graph.XOf(position), y};
}

QString QtReviewWindow::Summary() const {
  return Worst->text();
}

void QtReviewWindow::Changed() {
  // The texts again: the language may have changed since.
  setWindowTitle(FromUtf8(txt::Tr(txt::ReviewTitle)));
  Cancel->setText(FromUtf8(txt::Tr(txt::ReviewCancelButton)));
  Save->setText(FromUtf8(txt::Tr(txt::ReviewSaveButton)));
  Progress->setVisible(Panel.Running());
  Cancel->setVisible(Panel.Running());
  // A range of 0 to 0 would turn the bar into Qt's busy indicator. The range goes first because
  // setValue ignores a value outside it.
  Progress->setRange(0, std::max(1, Panel.Total()));
  Progress->setValue(Panel.Done());
  Save->setEnabled(!Panel.Running() && Panel.Result().has_value());
  QString worst;
  // Running is tested first, so a result still held by the panel is not summed up meanwhile.
  if (Panel.Running()) {
    worst = FromUtf8(txt::Tr(txt::ReviewRunning));
  } else if (!Panel.Result()) {
    worst = FromUtf8(txt::Tr(txt::ReviewCancelled));
  } else {
    const analysis::Review& review = *Panel.Result();
    std::vector<const analysis::ReviewMove*> marked;
    for (const analysis::ReviewMove& move : review.Moves) {
      if (move.Marked) {
        marked.push_back(&move);
      }
    }
    // Largest loss first, equal losses in game order: losses 3, 8, 3 at moves 4, 10, 12 are listed
    // as 10, 4, 12.
    std::stable_sort(marked.begin(), marked.end(),
                     [](const auto* a, const auto* b) { return a->Loss > b->Loss; });
    std::string text = txt::Tr(marked.empty() ? txt::ReviewNoBlunders : txt::ReviewWorstMoves);
    for (std::size_t i = 0; i < marked.size(); ++i) {
      const analysis::ReviewMove& move = *marked[i];
      text += (i == 0 ? " " : "; ") +
              txt::Format(txt::ReviewWorstMove,
                          {std::to_string(move.Number),
                           analysis::CellText(review.BoardMax, move.Played),
                           "-" + review.FormatLoss(move.Loss),
                           analysis::CellText(review.BoardMax, move.Verdict.Best)});
    }
    worst = FromUtf8(text);
  }
  Worst->setText(worst);
  Plot->update();
  if (Panel.Visible() && !isVisible()) {
    // Only the first showing places the window; later ones leave it where the user moved it.
    if (!Placed && Main != nullptr) {
      // Beside the main window, on the right.
      Placed = true;
      adjustSize();
      move(Main->frameGeometry().topRight() + QPoint(8, 0));
    }
    show();
  } else if (!Panel.Visible() && isVisible()) {
    hide();
  }
}

// An accepted close merely hides this widget, so Changed can show it again.
void QtReviewWindow::closeEvent(QCloseEvent* event) {
  // Closing the window ends the review's work as well.
  if (Panel.Running() && Panel.OnCancel) {
    Panel.OnCancel();
  }
  Panel.SetVisible(false);
  event->accept();
}

} // namespace qtui
