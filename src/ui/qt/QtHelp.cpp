#include "ui/qt/QtHelp.h"
#include "text/Texts.h"

#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qtui {

namespace {

// Closed from the keyboard as the desktop's own text windows are: Esc or Ctrl+W, which
// the read-only text passes on to it.
class HelpTextWindow : public QWidget {
public:
  explicit HelpTextWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

} // namespace

DocumentViewer::DocumentViewer() {
  Poll.setInterval(100);
  QObject::connect(&Poll, &QTimer::timeout, [this] { CheckViewer(); });
}

DocumentViewer::~DocumentViewer() {
  delete Window.data();
}

bool DocumentViewer::Open(const QString& path, QWidget* parent) {
  // Read now, so that our own window never depends on the file staying readable while
  // the viewer decides; a file we cannot read no viewer could show either.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QLatin1Char('\r'));
  // xdg-open may wait for the viewer it started, or hang: a second F1 while it runs
  // shows our own window rather than nothing.
  if (Viewer > 0) {
    ShowText(text, parent);
    return true;
  }
  const QByteArray name = QFile::encodeName(path);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(name.constData()), nullptr};
  // The program ignores SIGXFSZ for its saves; the viewer starts with the default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    ShowText(text, parent);
    return true;
  }
  Viewer = child;
  ViewerText = text;
  ViewerParent = parent;
  Poll.start();
  return true;
}

void DocumentViewer::CheckViewer() {
  int status = 0;
  const pid_t done = waitpid(Viewer, &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) {
    return;
  }
  Poll.stop();
  Viewer = -1;
  // xdg-open says with its exit code that it found no program or the program failed.
  if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    ShowText(ViewerText, ViewerParent);
  }
}

void DocumentViewer::ShowText(const QString& text, QWidget* parent) {
  if (Window == nullptr) {
    Window = new HelpTextWindow(parent);
    Window->setObjectName(QString::fromLatin1(HelpWindowName));
    Window->setAttribute(Qt::WA_DeleteOnClose);
    Window->setWindowTitle(QString::fromStdString(txt::Tr(txt::HelpTitle)));
    auto* view = new QPlainTextEdit(Window);
    view->setReadOnly(true);
    // The text is laid out with blanks, like any plain text file.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(Window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    Window->resize(640, 560);
    // Over the main window, where the user looks, rather than where the desktop puts it.
    if (parent != nullptr) {
      const QRect over = parent->window()->frameGeometry();
      Window->move(over.center() - QPoint(Window->width() / 2, Window->height() / 2));
    }
  }
  Window->findChild<QPlainTextEdit*>()->setPlainText(text);
  Window->show();
  Window->raise();
  Window->activateWindow();
}

} // namespace qtui
