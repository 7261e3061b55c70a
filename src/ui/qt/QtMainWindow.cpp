#include "ui/qt/QtMainWindow.h"

#include "ui/GamePoint.h"
#include "ui/qt/QtBoardView.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/QtReviewWindow.h"
#include "ui/qt/QtShortcuts.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <xcb/xcb.h>

namespace qtui {

namespace {

// What the stored form asks for; the first tick of the fit timer corrects it.
constexpr int StoredClientWidth = 450;
constexpr int StoredClientHeight = 513;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The board at the top left, the status bar along the bottom edge, full width.
class ClientWidget : public QWidget {
public:
  using QWidget::QWidget;
  void SetStatusBar(QWidget* bar) {
    Bar = bar;
    PlaceBar();
  }

protected:
  void resizeEvent(QResizeEvent* /*event*/) override { PlaceBar(); }

private:
  void PlaceBar() {
    if (Bar != nullptr) {
      const int h = Bar->height();
      Bar->setGeometry(0, height() - h, width(), h);
    }
  }
  QWidget* Bar = nullptr;
};

} // namespace

// Mirrors one menu item in its QAction (and its QMenu for a top-level menu).
class QtMainWindow::ItemView : public vcl::TView {
public:
  ItemView(vcl::TMenuItem& item, QAction* action, QMenu* menu)
      : Item(item), Action(action), Menu(menu), OnMenuBar(item.Parent() == nullptr) {
    Item.SetView(this);
    Changed();
  }
  ~ItemView() override { Item.SetView(nullptr); }

  void Changed() override {
    QString text = FromUtf8(Item.Caption());
    // The key as the help names it ("Enter", "Num +"), not as Qt spells it: a tab
    // in the text gives the menu its shortcut column.
    const QString key = ShortcutText(Item.ShortCut());
    if (!OnMenuBar && !key.isEmpty()) {
      text += QLatin1Char('\t') + key;
    }
    Action->setText(text);
    if (Menu != nullptr) {
      // A disabled menu also blocks its commands' shortcuts.
      Menu->setEnabled(Item.Enabled());
    }
    Action->setEnabled(Item.Enabled());
    if (Action->isCheckable()) {
      Action->setChecked(Item.Checked());
    }
    if (Item.ShortCut() != Key) {
      Key = Item.ShortCut();
      Action->setShortcuts(ShortcutKeys(Key));
    }
  }

  vcl::TMenuItem& Item;
  QAction* Action;
  QMenu* Menu;
  const bool OnMenuBar;

private:
  vcl::TShortCut Key = -1;
};

// Keeps the QTimer's interval and running state those of Timer1.
class QtMainWindow::TimerView : public vcl::TView {
public:
  TimerView(vcl::TTimer& model, QTimer& timer, const bool& started, const bool& closed)
      : Model(model), Timer(timer), Started(started), Closed(closed) {
    Model.SetView(this);
    Changed();
  }
  ~TimerView() override { Model.SetView(nullptr); }

  void Changed() override {
    // Setting the interval restarts a running QTimer, so only a new value is set: the
    // next tick then comes one interval after this one.
    if (Timer.interval() != Model.Interval()) {
      Timer.setInterval(Model.Interval());
    }
    const bool run = Started && !Closed && Model.Enabled();
    if (run && !Timer.isActive()) {
      Timer.start();
    } else if (!run && Timer.isActive()) {
      Timer.stop();
    }
  }

private:
  vcl::TTimer& Model;
  QTimer& Timer;
  const bool& Started;
  const bool& Closed;
};

// Watches the X server's events for the end of the main window. Qt itself takes a
// window destroyed from outside for one still open, and the program would run on
// without a window.
class QtMainWindow::GoneWatch final : public QAbstractNativeEventFilter {
public:
  explicit GoneWatch(QtMainWindow& window) : Window(window) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || message == nullptr) {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY ||
        !Window.testAttribute(Qt::WA_WState_Created)) {
      return false;
    }
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (destroyed->window == static_cast<xcb_window_t>(Window.winId())) {
      Window.WindowDestroyed();
    }
    return false;
  }

private:
  QtMainWindow& Window;
};

QtMainWindow::QtMainWindow(TForm1& form, QtPlatform& host) : Form(form), Host(host) {
  setWindowTitle(QString::fromUtf8(MainWindowCaption));
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    Watch = std::make_unique<GoneWatch>(*this);
    QCoreApplication::instance()->installNativeEventFilter(Watch.get());
  }
  // A system menu and a minimise box, no maximise box; the size is fixed below.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* client = new ClientWidget(this);
  Board = new QtBoardWidget(Form.image1, client);
  Board->move(0, 0);
  Status = new QtStatusWidget(Form.StatusBar1, client);
  client->SetStatusBar(Status);
  Client = client;
  setCentralWidget(client);
  BuildMenu();
  // The window takes the size of its contents and the user cannot drag it to another.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Timer.setTimerType(Qt::PreciseTimer);
  connect(&Timer, &QTimer::timeout, this, [this] {
    if (!Closed) {
      Form.Timer1.Tick();
    }
  });
  TimerMirror = std::make_unique<TimerView>(Form.Timer1, Timer, TimerStarted, Closed);

  Review = std::make_unique<QtReviewWindow>(Form.ReviewPanel1, this);

  Host.AttachWindow(this);
  SetClientSize(StoredClientWidth, StoredClientHeight);
}

QtMainWindow::~QtMainWindow() {
  if (Watch) {
    QCoreApplication::instance()->removeNativeEventFilter(Watch.get());
  }
  if (Host.MainWindow() == this) {
    Host.AttachWindow(nullptr);
  }
  TimerMirror.reset();
  Review.reset();
  Items.clear();
}

QtMainWindow::ItemView& QtMainWindow::Bind(vcl::TMenuItem& item, QAction* action, QMenu* menu) {
  Items.push_back(std::make_unique<ItemView>(item, action, menu));
  return *Items.back();
}

void QtMainWindow::BuildMenu() {
  for (vcl::TMenuItem* top : Form.MainMenu1) {
    if (top->Items().empty()) {
      // A command of its own on the menu bar ("&Стоп").
      QAction* action = menuBar()->addAction(FromUtf8(top->Caption()));
      ItemView& view = Bind(*top, action, nullptr);
      connect(action, &QAction::triggered, this, [this, &view] {
        if (!Closed) {
          view.Item.Click();
        }
      });
      continue;
    }
    QMenu* menu = menuBar()->addMenu(FromUtf8(top->Caption()));
    // Its shortcut, if any, opens nothing and runs nothing.
    Bind(*top, menu->menuAction(), menu);
    AddItems(*top, *menu);
  }
}

void QtMainWindow::AddItems(vcl::TMenuItem& parent, QMenu& menu) {
  for (vcl::TMenuItem* item : parent.Items()) {
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (!item->Items().empty()) {
      QMenu* submenu = menu.addMenu(FromUtf8(item->Caption()));
      Bind(*item, submenu->menuAction(), submenu);
      AddItems(*item, *submenu);
      continue;
    }
    QAction* action = menu.addAction(FromUtf8(item->Caption()));
    action->setCheckable(item->Checkable());
    ItemView& view = Bind(*item, action, nullptr);
    connect(action, &QAction::triggered, this, [this, &view] {
      if (Closed) {
        return;
      }
      // Click() checks the menus above the item: QAction::trigger() does not.
      view.Item.Click();
      // Qt toggles a check mark by itself; the model decides.
      view.Changed();
    });
  }
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  const vcl::TShortCut code = KeypadShortCut(event->key(), event->modifiers());
  if (code != 0 && !Closed) {
    for (const auto& view : Items) {
      if (!view->OnMenuBar && view->Item.ShortCut() == code) {
        // Click() checks the menus above the item, as a shortcut must.
        view->Item.Click();
        view->Changed();
        event->accept();
        return;
      }
    }
  }
  QMainWindow::keyPressEvent(event);
}

QAction* QtMainWindow::ActionOf(const vcl::TMenuItem& item) const {
  for (const auto& view : Items) {
    if (&view->Item == &item) {
      return view->Action;
    }
  }
  return nullptr;
}

QMenu* QtMainWindow::MenuOf(const vcl::TMenuItem& item) const {
  for (const auto& view : Items) {
    if (&view->Item == &item) {
      return view->Menu;
    }
  }
  return nullptr;
}

void QtMainWindow::SetClientSize(int width, int height) {
  Client->setFixedSize(width, height);
  // Settle the window's own size now: the fit code reads the outer height at once.
  layout()->activate();
}

void QtMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!TimerStarted) {
    TimerStarted = true;
    TimerMirror->Changed();
  }
}

void QtMainWindow::WindowDestroyed() {
  if (Closed || Gone) {
    return;
  }
  Gone = true;
  Form.StopRequested = true;
  EndWhenIdle();
}

void QtMainWindow::EndWhenIdle() {
  QTimer::singleShot(0, this, [this] {
    // A search or a load on the stack below is told to stop, and asked again later.
    if (Form.Thinking || Form.Loading) {
      Form.StopRequested = true;
      QTimer::singleShot(20, this, [this] { EndWhenIdle(); });
      return;
    }
    Form.FormClose();
    Closed = true;
    TimerMirror->Changed();
    Board->Detach();
    QCoreApplication::quit();
  });
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (Closed) {
    event->accept();
    return;
  }
  // During a search this only asks the search to stop, and the window stays.
  if (!Form.FormClose()) {
    event->ignore();
    return;
  }
  Closed = true;
  TimerMirror->Changed();
  Board->Detach();
  event->accept();
}

} // namespace qtui
