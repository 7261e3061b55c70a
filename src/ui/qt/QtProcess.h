#pragma once
// Another program on a Qt desktop: a QProcess, heard through its signals, so that the
// window never waits for it.

#include "ui/vcl/Process.h"

#include <QProcess>
#include <QTimer>

namespace qtui {

class QtProcess final : public vcl::TProcess {
public:
  QtProcess();
  ~QtProcess() override;
  QtProcess(const QtProcess&) = delete;
  QtProcess& operator=(const QtProcess&) = delete;

  void Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder) override;
  void Write(const std::string& bytes) override;
  void Stop(const std::string& lastWords) override;
  bool Running() const override;
  void SetTimeout(int ms) override;

private:
  QProcess Child;
  QTimer Deadline;
  // After the last words: SIGTERM, then SIGKILL, for a program that does not end.
  QTimer Terminate;
  QTimer Kill;
  bool Stopped = false;
};

} // namespace qtui
