/*
 * Drawing calls are appended to Ops and most requests to the platform to Events, while answers
 * come from queues and hooks filled beforehand. An answer is taken from the front of its queue, so
 * a script must list its answers in the order the questions come. Posted tasks wait in a queue
 * behind a mutex and run on the thread that calls RunPosted or ProcessMessages.
 */
#include "ui/headless/Headless.h"

#include "system/FileSystem.h"

namespace headless {

namespace {
constexpr int CharWidth = 7;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte Cyrillic letter
// counts once and is 7 wide in TextWidth, not 14.
int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char ch : utf8) {
    if ((ch & 0xC0) != 0x80) {
      ++n;
    }
  }
  return n;
}
} // namespace

void RecordingCanvas::Record(CanvasOp::Kind kind, int x1, int y1, int x2, int y2,
                             const std::string& text) {
  // Only the entry is dropped here: the callers still move the pen and change the size.
  if (!Recording) {
    return;
  }
  Ops.push_back({kind, x1, y1, x2, y2, Pen.Color, Pen.Width, Brush.Color, Font.Color, text});
}

void RecordingCanvas::MoveTo(int x, int y) {
  Record(CanvasOp::MoveTo, x, y, x, y);
  TCanvas::MoveTo(x, y);
}

void RecordingCanvas::LineTo(int x, int y) {
  // Recorded before PenPos moves, since the line starts at the old pen position.
  Record(CanvasOp::LineTo, PenPos.X, PenPos.Y, x, y);
  PenPos = {x, y};
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::Ellipse, x1, y1, x2, y2);
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Record(CanvasOp::FillRect, x1, y1, x2, y2);
}

void RecordingCanvas::TextOut(int x, int y, const std::string& utf8) {
  // X2 holds the right edge: "ab" at x = 10 gives 10 + 2 * 7 = 24, where the pen is left too.
  Record(CanvasOp::TextOut, x, y, x + TextWidth(utf8), y, utf8);
  PenPos = {x + TextWidth(utf8), y};
}

int RecordingCanvas::TextWidth(const std::string& utf8) const {
  return CharWidth * CodePoints(utf8);
}

void RecordingCanvas::Resize(int width, int height) {
  Record(CanvasOp::Resize, 0, 0, width, height);
  W = width;
  H = height;
}

std::unique_ptr<vcl::TCanvas> HeadlessPlatform::CreateImageCanvas(int width, int height) {
  return std::make_unique<RecordingCanvas>(width, height);
}

std::unique_ptr<vcl::TCanvas> HeadlessPlatform::CreateStatusCanvas(int width, int height) {
  return std::make_unique<RecordingCanvas>(width, height);
}

void HeadlessPlatform::ShowMessage(const std::string& text) {
  Events.push_back({Event::Message, text});
  Messages.push_back(text);
  if (MessageSink) {
    MessageSink(text);
  }
}

std::string HeadlessPlatform::InputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) {
  Events.push_back({Event::InputBox, caption + "|" + prompt + "|" + defaultText});
  if (InputAnswers.empty()) {
    return defaultText;
  }
  // An empty answer is returned as it is, not replaced by the default.
  std::string answer = InputAnswers.front();
  InputAnswers.pop_front();
  return answer;
}

bool HeadlessPlatform::AnswerFileDialog(Event::Kind kind, vcl::TFileDialog& dialog) {
  Events.push_back({kind, dialog.Title});
  if (FileAnswers.empty()) {
    return false;
  }
  const std::string answer = FileAnswers.front();
  FileAnswers.pop_front();
  // The empty answer has already been used up, and FileName keeps its old value.
  if (answer.empty()) {
    return false;
  }
  dialog.FileName = answer;
  return true;
}

bool HeadlessPlatform::ExecuteSaveDialog(vcl::TFileDialog& dialog) {
  return AnswerFileDialog(Event::SaveDialog, dialog);
}

bool HeadlessPlatform::ExecuteOpenDialog(vcl::TFileDialog& dialog) {
  return AnswerFileDialog(Event::OpenDialog, dialog);
}

vcl::TModalResult HeadlessPlatform::ShowNewGameDialog(TForm2& dialog) {
  Events.push_back({Event::NewGameDialog, {}});
  if (NewGameScript) {
    return NewGameScript(dialog);
  }
  return vcl::TModalResult::Cancel;
}

void HeadlessPlatform::ProcessMessages() {
  ++ProcessMessagesCount;
  // The hook runs before the queue, so tasks it posts still run in this call.
  if (ProcessMessagesHook) {
    ProcessMessagesHook();
  }
  RunPosted();
}

void HeadlessPlatform::Post(std::function<void()> task) {
  const std::lock_guard<std::mutex> hold(PostedLock);
  Posted.push_back(std::move(task));
}

int HeadlessPlatform::RunPosted() {
  int ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      // The lock is released before the task runs: a task may call Post, which takes the same
      // non-recursive mutex. A task that keeps posting another keeps this loop going.
      const std::lock_guard<std::mutex> hold(PostedLock);
      if (Posted.empty()) {
        return ran;
      }
      task = std::move(Posted.front());
      Posted.pop_front();
    }
    task();
    ++ran;
  }
}

void HeadlessPlatform::Sleep(int ms) {
  // The time is noted, not waited.
  Events.push_back({Event::Sleep, {}, ms});
}

void HeadlessPlatform::SetClientSize(int width, int height) {
  ClientW = width;
  ClientH = height;
}

void HeadlessPlatform::RequestClose() {
  Events.push_back({Event::Close, {}});
  ++CloseRequests;
  if (CloseHook) {
    CloseHook();
  }
}

bool HeadlessPlatform::OpenDocument(const std::string& path) {
  Events.push_back({Event::Open, path});
  return DocumentOpener ? DocumentOpener(path) : true;
}

std::optional<std::uint64_t> HeadlessPlatform::FreeSpace(const std::string& path) {
  if (FreeSpaceProbe) {
    return FreeSpaceProbe(path);
  }
  return sys::VolumeFreeSpace(path);
}

vcl::TSettingsStore::TLoad MemorySettings::Load(std::map<std::string, std::string>& values) {
  // A set Failure wins over stored values, which stay in Values for later.
  if (Failure) {
    values.clear();
    return *Failure;
  }
  values = Values;
  return Values.empty() ? TLoad::Missing : TLoad::Ok;
}

bool MemorySettings::Save(const std::map<std::string, std::string>& values) {
  if (!Writable) {
    return false;
  }
  Values = values;
  // A successful save lifts the failure, so the next Load returns what was saved.
  Failure.reset();
  ++Saves;
  return true;
}

bool MemorySettings::Clear() {
  if (!Writable) {
    return false;
  }
  Values.clear();
  Failure.reset();
  return true;
}

} // namespace headless
