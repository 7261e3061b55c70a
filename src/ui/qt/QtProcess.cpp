#include "ui/qt/QtProcess.h"

#include <QStringList>

namespace qtui {

namespace {
// How long a program told to end may take before it is made to.
constexpr int TerminateAfterMs = 500;
constexpr int KillAfterMs = 1500;
} // namespace

QtProcess::QtProcess() {
  Deadline.setSingleShot(true);
  Terminate.setSingleShot(true);
  Kill.setSingleShot(true);
  QObject::connect(&Deadline, &QTimer::timeout, [this] {
    if (!Stopped && OnTimeout) {
      OnTimeout();
    }
  });
  QObject::connect(&Terminate, &QTimer::timeout, [this] { Child.terminate(); });
  QObject::connect(&Kill, &QTimer::timeout, [this] { Child.kill(); });
  QObject::connect(&Child, &QProcess::started, [this] {
    if (!Stopped && OnStarted) {
      OnStarted();
    }
  });
  QObject::connect(&Child, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
    // A program that crashes or cannot be written to also finishes; that is told then.
    if (error == QProcess::FailedToStart && !Stopped && OnFailedToStart) {
      OnFailedToStart(Child.errorString().toStdString());
    }
  });
  QObject::connect(&Child, &QProcess::readyReadStandardOutput, [this] {
    const QByteArray bytes = Child.readAllStandardOutput();
    if (!Stopped && OnOutput) {
      OnOutput(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
  });
  QObject::connect(&Child, &QProcess::readyReadStandardError, [this] {
    const QByteArray bytes = Child.readAllStandardError();
    if (OnErrorOutput) {
      OnErrorOutput(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
  });
  QObject::connect(&Child, &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
    Deadline.stop();
    Terminate.stop();
    Kill.stop();
    if (!Stopped && OnFinished) {
      // On Unix a crashed program's exit code is the signal that ended it.
      OnFinished(code, status == QProcess::CrashExit);
    }
  });
}

QtProcess::~QtProcess() {
  // Nothing more is told to anyone; a program still running is ended now.
  Stopped = true;
  OnErrorOutput = nullptr;
  QObject::disconnect(&Child, nullptr, nullptr, nullptr);
  if (Child.state() != QProcess::NotRunning) {
    Child.kill();
    Child.waitForFinished(1000);
  }
}

void QtProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder) {
  QStringList list;
  for (const std::string& argument : arguments) {
    list.push_back(QString::fromStdString(argument));
  }
  Child.setProgram(QString::fromStdString(program));
  Child.setArguments(list);
  Child.setWorkingDirectory(QString::fromStdString(folder));
  // An argument list, never a shell: nothing in the path is interpreted.
  Child.start(QIODevice::ReadWrite);
}

void QtProcess::Write(const std::string& bytes) {
  if (Child.state() == QProcess::Running) {
    Child.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
}

void QtProcess::Stop(const std::string& lastWords) {
  Stopped = true;
  Deadline.stop();
  if (Child.state() == QProcess::NotRunning) {
    return;
  }
  if (Child.state() == QProcess::Running) {
    Child.write(lastWords.data(), static_cast<qint64>(lastWords.size()));
    Child.closeWriteChannel();
  }
  Terminate.start(TerminateAfterMs);
  Kill.start(KillAfterMs);
}

bool QtProcess::Running() const {
  return Child.state() != QProcess::NotRunning;
}

void QtProcess::SetTimeout(int ms) {
  if (ms <= 0) {
    Deadline.stop();
  } else {
    Deadline.start(ms);
  }
}

} // namespace qtui
