#pragma once
// The platform services on a Qt desktop.

#include "ui/qt/QtFileIcons.h"
#include "ui/qt/QtHelp.h"
#include "ui/qt/QtSettings.h"
#include "ui/qt/QtTranslation.h"
#include "ui/vcl/Platform.h"

#include <QFont>
#include <QString>

#include <chrono>

class QDialog;
class QWidget;

namespace qtui {

class QtMainWindow;

// Shown as the caption of every message box.
inline constexpr const char* ApplicationTitle = "Gorvel V0.35";

// "text|pattern|text|pattern" as Qt's "text (pattern);;text (pattern)".
QString ToQtFilter(const std::string& filter);

class QtPlatform : public vcl::Platform {
public:
  QtPlatform();

  // The window whose client area, height and close the services report and act on.
  void AttachWindow(QtMainWindow* window) { Window = window; }
  QtMainWindow* MainWindow() const { return Window; }
  // The font of the status bar, its one-line text and its drawings alike.
  const QFont& StatusFont() const { return BarFont; }

  std::unique_ptr<vcl::TCanvas> CreateImageCanvas(int width, int height) override;
  std::unique_ptr<vcl::TCanvas> CreateStatusCanvas(int width, int height) override;

  void ShowMessage(const std::string& text) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  bool ExecuteSaveDialog(vcl::TFileDialog& dialog) override;
  bool ExecuteOpenDialog(vcl::TFileDialog& dialog) override;
  vcl::TModalResult ShowNewGameDialog(TForm2& dialog) override;

  void ProcessMessages() override;
  void PollMessages() override;
  void Sleep(int ms) override;
  void Post(std::function<void()> task) override;

  // The screen's available height: a window reaching under a panel is not fully seen.
  int ScreenHeight() override;
  int ClientWidth() override;
  int ClientHeight() override;
  void SetClientSize(int width, int height) override;
  int WindowHeight() override;
  void RequestClose() override;

  std::string ProgramPath() override;
  std::vector<std::string> Arguments() override;
  bool OpenDocument(const std::string& path) override;
  std::string ToolkitVersion() override;
  const DocumentViewer& Documents() const { return Viewer; }
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  vcl::TLanguage Language() override { return Languages.Language(); }
  void SetLanguage(vcl::TLanguage language) override { Languages.SetLanguage(language); }
  vcl::TLanguage LocaleLanguage() override { return LanguageOfEnvironment(); }
  vcl::TSettingsStore* Settings() override { return &Store; }
  std::optional<std::pair<int, int>> WindowPlace() override;
  void PlaceWindow(int x, int y) override;

  // Runs a modal dialog. Windows are not always activated by themselves (the offscreen
  // platform never does it), so the dialog is activated when it shows, and the main
  // window again when it has closed.
  int RunModal(QDialog& dialog);
  void ActivateMainWindow();

private:
  static qreal DeviceScale();
  QWidget* Parent() const;
  bool RunFileDialog(vcl::TFileDialog& dialog, bool save);

  QtMainWindow* Window = nullptr;
  QFont BarFont;
  FileTypeIconProvider FileIcons;
  DocumentViewer Viewer;
  Translations Languages;
  IniSettings Store;
  std::chrono::steady_clock::time_point LastPump;
};

} // namespace qtui
