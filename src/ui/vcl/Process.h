#pragma once
// Another program run by the window: started with an argument list (never a shell),
// spoken to on its standard input, heard on its output and error, all without blocking
// the window. The Qt backend runs a real process; the headless one plays a script.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TProcess {
public:
  virtual ~TProcess() = default;

  // Starts program in folder; OnStarted or OnFailedToStart follows.
  virtual void Start(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder) = 0;
  virtual void Write(const std::string& bytes) = 0;
  // Ends the program: what is to be written last (the protocol's END), then a signal
  // for a program that does not end by itself soon after. Nothing is told after this.
  virtual void Stop(const std::string& lastWords) = 0;
  virtual bool Running() const = 0;
  // OnTimeout is told once when ms pass from now; 0 stops the count.
  virtual void SetTimeout(int ms) = 0;

  std::function<void()> OnStarted;
  std::function<void(const std::string& why)> OnFailedToStart;
  std::function<void(std::string_view bytes)> OnOutput;
  std::function<void(std::string_view bytes)> OnErrorOutput;
  // The program ended by itself: its exit status, or the signal that ended it.
  std::function<void(int code, bool bySignal)> OnFinished;
  std::function<void()> OnTimeout;
};

} // namespace vcl
