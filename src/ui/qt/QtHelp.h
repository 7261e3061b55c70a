#pragma once
// Shows a text document: with the desktop's viewer (xdg-open) when there is one, and in
// a read-only text window of our own when none can be started or the viewer fails.

#include <QPointer>
#include <QString>
#include <QTimer>

#include <sys/types.h>

class QWidget;

namespace qtui {

// Object name of our own text window, for tests.
inline constexpr const char* HelpWindowName = "HelpWindow";

class DocumentViewer {
public:
  DocumentViewer();
  DocumentViewer(const DocumentViewer&) = delete;
  DocumentViewer& operator=(const DocumentViewer&) = delete;
  ~DocumentViewer();

  // False when the file cannot be read; then nothing is shown.
  bool Open(const QString& path, QWidget* parent);
  // Our own window, while it is open.
  QWidget* TextWindow() const { return Window; }
  // Whether a started viewer has not yet exited.
  bool ViewerPending() const { return Viewer > 0; }

private:
  void ShowText(const QString& text, QWidget* parent);
  void CheckViewer();

  // The viewer is waited for without blocking: its exit code tells whether it found a
  // program for the file. It is never killed, so it outlives us if need be.
  pid_t Viewer = -1;
  QString ViewerText;
  QPointer<QWidget> ViewerParent;
  QTimer Poll;
  QPointer<QWidget> Window;
};

} // namespace qtui
