// The gui tests: a QApplication around GoogleTest, on the offscreen platform unless the
// environment names another.

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QtMessageHandler DefaultHandler = nullptr;

// The offscreen platform says for every window that it cannot pass a fixed size on or
// raise it; nothing else is dropped.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text == QLatin1String("This plugin does not support propagateSizeHints()") ||
      text == QLatin1String("This plugin does not support raise()")) {
    return;
  }
  DefaultHandler(type, context, text);
}

// Settings of each test alone: every test starts from the defaults, as before there
// were settings, and the user's own are never touched.
class FreshSettings : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    Folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", Folder->path().toLocal8Bit());
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override { Folder.reset(); }
  std::unique_ptr<QTemporaryDir> Folder;
};

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  DefaultHandler = qInstallMessageHandler(FilterMessages);

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
  return RUN_ALL_TESTS();
}
